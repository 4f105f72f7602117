#pragma once
// The tweens of a runtime. The runtime advances them once per frame, after delayed calls and before
// LateUpdate, by the frame time of each tween's clock times its own time scale. A tween first moves on
// the frame after the one it was created in, so a 0.5 s tween made at time t ends at t + 0.5 s.
// Tweens created, killed or completed from inside callbacks take effect safely; a tween created
// during the update waits for the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/tween/ValueTween.hpp"

namespace engine {

class GameObject;
class Transform;

class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(&time) {}
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- transform targets (the transform is the target) -------------------------------------
  TweenRef Move(Transform& t, const Vec3& to, float duration);
  TweenRef MoveLocal(Transform& t, const Vec3& to, float duration);
  TweenRef Rotate(Transform& t, const Quat& to, float duration);
  TweenRef RotateLocal(Transform& t, const Quat& to, float duration);
  TweenRef RotateLocalEuler(Transform& t, const Vec3& degrees, float duration);
  TweenRef Scale(Transform& t, const Vec3& to, float duration);
  TweenRef Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
  // Straight segments from the current position through `points` (world space).
  TweenRef Path(Transform& t, std::vector<Vec3> points, float duration);

  // ---- any value through a getter and setter; name a target with SetTarget ------------------
  // T follows from `end` (To(get, set, 0.0f, 1.0f) tweens a float). Prefer the form with a target
  // whenever the getter or setter touches a scene object: the tween then drops when it dies.
  template <class T>
  TweenRef To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter,
              const T& end, float duration) {
    return Add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration), nullptr);
  }
  template <class T>
  TweenRef To(const Object& target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
    return Add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration), &target);
  }
  // From `from` to `to`, handing each value to `setter`.
  TweenRef Value(float from, float to, float duration, std::function<void(float)> setter);

  // An empty sequence; fill it with TweenRef::Append and friends before the next frame.
  TweenRef MakeSequence();

  // ---- by target --------------------------------------------------------------------------------
  // Kills every tween whose target is `target` (for a GameObject: the object or its transform).
  // Returns how many.
  int Kill(const Object& target, bool complete = false);
  int Kill(const GameObject& object, bool complete = false);
  void KillAll(bool complete = false);
  int Pause(const Object& target);
  int Play(const Object& target);
  int CountFor(const Object& target) const;  // running or paused tweens with this target

  std::size_t ActiveCount() const;  // running or paused, sequences' children included

  // ---- frame side ------------------------------------------------------------------------------
  void Update();

  // For sequences and refs: the live tween in a slot, or nullptr.
  Tween* Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].tween.get();
  }

 private:
  friend class TweenRef;
  struct Slot {
    std::unique_ptr<Tween> tween;
    std::uint32_t generation = 0;
    TweenState last = TweenState::Killed;  // how the slot's tween ended, kept until reuse
  };
  TweenRef Add(std::unique_ptr<Tween> tween, const Object* target);
  // Ends the tween in `index`: state, OnKill (unless silent), its sequence children, then release.
  void Finish(std::uint32_t index, TweenState state, bool silent);
  void KillIndex(std::uint32_t index, bool complete);
  void Attach(std::uint32_t seqIndex, TweenRef child, int how, double at);
  void Compact();

  const Time* time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;   // top-level tweens in creation order
  std::vector<std::uint32_t> doomed_;  // ended; slots freed when no update is on the stack
  int depth_ = 0;
  bool orderDirty_ = false;  // a tween joined a sequence and must leave order_
};

}  // namespace engine
