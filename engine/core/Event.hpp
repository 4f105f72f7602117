#pragma once
// Event<Args...>: synchronous, handlers run in subscription order. Handlers may subscribe or
// unsubscribe (themselves or others) while the event is being raised: a handler added during a raise
// first runs on the next raise; a handler removed during a raise does not run afterwards.
// A handler subscribed with an owner is skipped and dropped once the owner is destroyed, so a
// long-lived event never calls into a dead scene object.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler fn) { return Add(std::move(fn), HandleId{}, false); }
  SubscriptionId Subscribe(const Object& owner, Handler fn) {
    return Add(std::move(fn), owner.GetHandleId(), true);
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& s : slots_) {
      if (s.id == id) {
        s.fn = nullptr;
        dirty_ = true;
      }
    }
    Compact();
  }

  // Removes every handler owned by `owner`.
  void UnsubscribeAll(const Object& owner) {
    for (auto& s : slots_) {
      if (s.owned && s.owner == owner.GetHandleId()) {
        s.fn = nullptr;
        dirty_ = true;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& s : slots_) s.fn = nullptr;
    dirty_ = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!slots_[i].fn) continue;
      if (slots_[i].owned && HandleTable::Lookup(slots_[i].owner) == nullptr) {
        slots_[i].fn = nullptr;
        dirty_ = true;
        continue;
      }
      Handler fn = slots_[i].fn;  // copy: the handler may unsubscribe itself
      fn(args...);
    }
    --depth_;
    Compact();
  }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& s : slots_)
      if (s.fn && (!s.owned || HandleTable::Lookup(s.owner))) ++n;
    return n;
  }

 private:
  struct Slot {
    SubscriptionId id;
    Handler fn;
    HandleId owner;
    bool owned;
  };

  SubscriptionId Add(Handler fn, HandleId owner, bool owned) {
    const SubscriptionId id = ++nextId_;
    slots_.push_back(Slot{id, std::move(fn), owner, owned});
    return id;
  }
  void Compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    dirty_ = false;
  }

  std::vector<Slot> slots_;
  SubscriptionId nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
