#pragma once
// TweenRef: what the tween factories return. It names a tween without owning it; once the tween has
// completed or been killed every setter is a no-op and State() tells how it ended (a ref kept long
// after, whose slot has been reused by a newer tween, reads Killed). Setters return the ref, so
// options chain:
//   tweens.Move(transform, to, 0.5f).SetEase(Ease::InOutBack).SetDelay(0.2f).OnComplete(fn);
// A ref must not outlive its TweenManager (the runtime's lives as long as the runtime).
#include <cstdint>
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class TweenManager;

class TweenRef {
 public:
  TweenRef() = default;

  // ---- options (apply before or while it runs) --------------------------------------
  TweenRef& SetEase(Ease ease);
  TweenRef& SetDelay(float seconds);  // only before it has started
  // `loops` cycles in all (1: play once; -1: endless). Restart begins each cycle afresh; Yoyo plays
  // forward then back.
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& SetTimeScale(float scale);  // this tween's own speed factor, on top of the clock's
  TweenRef& SetUnscaled(bool unscaled = true);  // follow unscaled time (runs while the game is paused)
  // The tween is dropped silently when `target` dies; Kill(target) finds it.
  TweenRef& SetTarget(const Object& target);
  TweenRef& OnUpdate(std::function<void()> fn);
  TweenRef& OnStepComplete(std::function<void()> fn);
  TweenRef& OnComplete(std::function<void()> fn);
  TweenRef& OnKill(std::function<void()> fn);
  // Path tweens only: face the point `fraction` of the path ahead (0: keep the rotation).
  TweenRef& SetLookAhead(float fraction);

  // ---- sequences only (ignored, with a warning, on other tweens) -----------------------
  // The child must be a fresh tween that has not started and is in no other sequence.
  TweenRef& Append(TweenRef child);
  TweenRef& Join(TweenRef child);
  TweenRef& Insert(float atSeconds, TweenRef child);
  TweenRef& AppendInterval(float seconds);
  TweenRef& PrependInterval(float seconds);
  TweenRef& AppendCallback(std::function<void()> fn);
  TweenRef& InsertCallback(float atSeconds, std::function<void()> fn);

  // ---- control ---------------------------------------------------------------------------
  void Pause();
  void Play();
  // Stops it. With complete, it first jumps to its end (an endless loop: the end of the current
  // cycle) and fires OnComplete. OnKill fires either way.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // ---- queries -------------------------------------------------------------------------------
  TweenState State() const;
  bool IsActive() const;   // running or paused
  bool IsPlaying() const;  // running
  double Elapsed() const;  // seconds along its timeline, delay included; 0 once gone
  float Duration() const;  // one cycle; 0 once gone
  bool operator==(const TweenRef&) const = default;

 private:
  friend class TweenManager;
  TweenRef(TweenManager* m, std::uint32_t index, std::uint32_t generation)
      : manager_(m), index_(index), generation_(generation) {}
  Tween* Get() const;

  TweenManager* manager_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
