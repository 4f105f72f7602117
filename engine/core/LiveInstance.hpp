#pragma once
// LiveInstance<T>: the way a static call reaches a run-long service that a container owns.
//
// A few interfaces are static by contract (Haptics::MediumImpact(), Analytics::LogEvent(),
// AdManager::Instance()). Their state does not live in a static: it lives in an instance that the
// run's project container creates and destroys. Constructing an instance makes it the live one;
// destroying it makes the one before it live again (several runs may nest, e.g. a level check
// inside the game). With none alive, Current() is null and the static way in falls back to doing
// nothing, so a test that builds its own container starts clean and leaks nothing into the next.
//
//   class HapticDevice : public engine::LiveInstance<HapticDevice> { ... };
//   if (HapticDevice* d = HapticDevice::Current()) d->Pulse(kind);
//
// Main thread only.
#include <algorithm>
#include <vector>

namespace engine {

template <class T> class LiveInstance {
 public:
  // The newest instance alive, or nullptr.
  static T* Current() {
    auto& live = Live();
    return live.empty() ? nullptr : static_cast<T*>(live.back());
  }

  LiveInstance(const LiveInstance&) = delete;
  LiveInstance& operator=(const LiveInstance&) = delete;

 protected:
  LiveInstance() { Live().push_back(this); }
  // An instance that never becomes the live one (a fallback kept for calls made outside any run).
  struct Detached {};
  explicit LiveInstance(Detached) : detached_(true) {}
  ~LiveInstance() {
    if (detached_) return;
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }

 private:
  static std::vector<LiveInstance*>& Live() {
    static std::vector<LiveInstance*> live;
    return live;
  }
  bool detached_ = false;
};

}  // namespace engine
