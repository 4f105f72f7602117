#pragma once
// Tween: one animation on a timeline of `delay + duration × loops` seconds. Subclasses say how a
// point of one cycle looks (a value, a transform, a path, a sequence of other tweens); this base
// turns the timeline position into cycles, directions and callbacks.
//
// States: Running → (Paused ↔ Running) → Completed or Killed. Completed means it reached its end (or
// was completed on request) and fired OnComplete; Killed means it was stopped before the end, or its
// target died. Either way it is gone from the manager after that update.
//
// Callbacks, in order, on an update: OnUpdate (every update that moved it), OnStepComplete (each
// finished cycle), OnComplete (once, at the end), then OnKill (once, when it leaves, completed or not).
// A tween whose target object died is dropped silently: no callback runs.
//
// Start values are read when the tween first leaves its delay, not when it is created, so a tween
// appended to a sequence starts from wherever the earlier parts left the target.
#include <functional>
#include <limits>

#include "engine/core/Handle.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

enum class TweenState { Running, Paused, Completed, Killed };
enum class LoopType { Restart, Yoyo };  // Yoyo: forward, then back (ease mirrored), and so on

class Tween {
 public:
  explicit Tween(float duration) : duration_(duration > 0 ? duration : 0) {}
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenState State() const { return state_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }  // -1: endless
  // delay + duration × loops, in seconds of the tween's own time; infinite for endless loops.
  double TotalLength() const {
    return loops_ < 0 ? std::numeric_limits<double>::infinity() : delay_ + double(duration_) * loops_;
  }
  double Position() const { return pos_; }
  bool TargetAlive() const { return !hasTarget_ || HandleTable::Lookup(target_) != nullptr; }

  // Moves the timeline to `position` (seconds, delay included, clamped to the length), applies the
  // result and fires the callbacks. Returns true once the end is reached.
  bool Goto(double position);
  // Back to the beginning of the timeline; start values already read are kept.
  void Rewind();

 protected:
  // Shows the cycle at `cycleTime` seconds (0..duration, already mirrored for the backward half of a
  // yoyo). `restarted` is true when a restart loop has just begun a new cycle.
  virtual void Render(float cycleTime, bool restarted) = 0;
  float EasedFraction(float cycleTime) const {
    return duration_ > 0 ? Evaluate(ease_, cycleTime / duration_) : 1.0f;
  }

 private:
  friend class TweenManager;
  friend class TweenRef;
  friend class Sequence;

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  float timeScale_ = 1;
  Clock clock_ = Clock::Game;
  HandleId target_;
  bool hasTarget_ = false;
  std::function<void()> onUpdate_, onStepComplete_, onComplete_, onKill_;

  TweenState state_ = TweenState::Running;
  double pos_ = 0;
  long cycle_ = 0;
  long stepsDone_ = 0;      // cycles whose end OnStepComplete has reported
  bool started_ = false;    // left its delay at least once
  bool completed_ = false;  // OnComplete fired
  bool inSequence_ = false;
  long createdFrame_ = 0;
};

}  // namespace engine
