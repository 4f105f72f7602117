#pragma once
// Decides whether an interstitial may be shown now: at least `_interstitialFreq` seconds after the
// last full-screen advertisement (interstitial or rewarded) finished. One instance per run.
#include <chrono>
#include <functional>
#include <optional>

#include "game/services/IntersititialType.hpp"

namespace coldsnap {

class InterstitialController {
 public:
  using Clock = std::chrono::steady_clock;

  InterstitialController() = default;

  IntersititialType GetIntersititialType() const { return _intersititialType; }
  void SetIntersititialType(IntersititialType type) { _intersititialType = type; }

  bool IsInterstitialAdsReady() const;
  // A full-screen advertisement has just finished: restarts the interval.
  void RewardedAdCompleted();

  // For the between-stages policy: whether the current level qualifies (more than one fight stage,
  // or a boss level). The composition root points this at the scene's level manager.
  void SetInterStageRule(std::function<bool()> rule) { _interStageRule = std::move(rule); }
  // Tests replace the clock.
  void SetClock(std::function<Clock::time_point()> now) { _now = std::move(now); }

 private:
  Clock::time_point Now() const { return _now ? _now() : Clock::now(); }

  IntersititialType _intersititialType = IntersititialType::Freq;
  float _interstitialFreq = 10;
  // The clock is monotonic, so a change of the device's date or time zone cannot hold interstitials
  // back or let them through early. Empty means "never".
  std::optional<Clock::time_point> _lastInterTime;
  std::function<bool()> _interStageRule;
  std::function<Clock::time_point()> _now;
};

}  // namespace coldsnap
