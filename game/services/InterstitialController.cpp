/*
 * Answers whether an interstitial may be shown, first from the ad service's availability and then
 * from the policy in force; RewardedAdCompleted feeds the interval policy its starting time.
 */
#include "game/services/InterstitialController.hpp"

#include "game/services/AdManager.hpp"

namespace coldsnap {

bool InterstitialController::IsInterstitialAdsReady() const {
  if (!Halvex::AdManager::Instance().IsInterstitialAvailable()) return false;
  switch (_intersititialType) {
    case IntersititialType::InterStage:
      // Until a rule has been set, this policy answers no.
      return _interStageRule && _interStageRule();
    case IntersititialType::Freq: {
      // With no advertisement finished yet there is no interval to wait for. Otherwise, at a
      // frequency of 10, 9.9 seconds is too early and exactly 10 is enough.
      if (!_lastInterTime) return true;
      const double elapsed = std::chrono::duration<double>(Now() - *_lastInterTime).count();
      return elapsed >= static_cast<double>(_interstitialFreq);
    }
  }
  return false;
}

void InterstitialController::RewardedAdCompleted() { _lastInterTime = Now(); }

}  // namespace coldsnap
