/*
 * Answers the game's requests for advertisements by checking the settings, recording what was
 * asked for and handing the display to a presenter. Rewarded and interstitial requests depend on
 * availability, and a refused one still gets its callbacks, so a caller waiting for them can go
 * on. Configure swaps settings and presenter together and starts the counts again.
 */
#include "game/services/AdManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/debug/DebugOptions.hpp"
#include "game/services/HeadlessAdPresenter.hpp"
#include "game/services/ServiceScreens.hpp"

namespace Halvex {

engine::Event<bool> AdManager::OnConsentScreenVisibilityChanged;

AdManager& AdManager::Instance() {
  // Inside a run the live instance wins; the detached one is built at the first call without a run
  // and then kept until the program ends.
  if (AdManager* live = Current()) return *live;
  static AdManager detached{Detached{}};
  return detached;
}

// Both constructors configure at once, so presenter_ is set from the start and the methods below
// use it without a null check.
AdManager::AdManager() { Configure(ServiceSettings{}); }
AdManager::AdManager(Detached d) : LiveInstance(d) { Configure(ServiceSettings{}); }

// Banner colour, banner position and the last promotion rectangle survive a new configuration; the
// counts, the banner's level id and the promotion's visibility do not.
void AdManager::Configure(const ServiceSettings& settings, std::unique_ptr<AdPresenter> presenter) {
  settings_ = settings;
  presenter_ = presenter ? std::move(presenter) : std::make_unique<HeadlessAdPresenter>(settings.adsReward);
  rewardedShown_ = 0;
  interstitialShown_ = 0;
  bannerLevelId_.clear();
  crossPromoShown_ = false;
}

bool AdManager::IsRewardedAdAvailable() const { return settings_.adsAvailable; }
bool AdManager::IsInterstitialAvailable() const { return settings_.adsAvailable; }

void AdManager::ShowRewardedAd(const std::string& source, std::function<void(bool)> rewardedCallback,
                               std::function<void()> closedCallback) {
  // Joins both callbacks into one, so the presenter has a single function to call and the reward
  // is always reported before the closing.
  auto finish = [rewardedCallback = std::move(rewardedCallback), closedCallback = std::move(closedCallback)](bool earned) {
    if (rewardedCallback) rewardedCallback(earned);
    if (closedCallback) closedCallback();
  };
  if (!IsRewardedAdAvailable()) {
    // Callers ask first; one that does not still gets its answer, without a reward.
    engine::Log::Warningf("AdManager => rewarded \"{}\" requested while none is loaded", source);
    finish(false);
    return;
  }
  // Counted before presenting, so a callback that runs immediately already sees the new number. It
  // counts advertisements shown, not rewards earned.
  ++rewardedShown_;
  presenter_->PresentRewarded(source, std::move(finish));
}

void AdManager::ShowInterstitialAd(const std::string& source, std::function<void()> closedCallback) {
  if (!IsInterstitialAvailable()) {
    engine::Log::Warningf("AdManager => interstitial \"{}\" requested while none is loaded", source);
    if (closedCallback) closedCallback();
    return;
  }
  ++interstitialShown_;
  presenter_->PresentInterstitial(source, std::move(closedCallback));
}

// Only stores the look; the presenter gets it with the next ShowBanner.
void AdManager::InitializeBanner(const engine::Color& bgColor, int bannerPos) {
  bannerColor_ = bgColor;
  bannerPosition_ = bannerPos;
}

void AdManager::ShowBanner(const std::string& levelId) {
  bannerLevelId_ = levelId;
  presenter_->PresentBanner(bannerColor_, bannerPosition_, levelId);
}

void AdManager::ShowCrossPromo(const Rect& rect) {
  crossPromoShown_ = true;
  crossPromoRect_ = rect;
  presenter_->PresentCrossPromo(rect);
}

void AdManager::HideCrossPromo() {
  crossPromoShown_ = false;
  presenter_->HideCrossPromo();
}

void AdManager::DisplayConsentScreen(int pageNumber) {
  // Announced before presenting, so a presenter that finishes immediately still produces true and
  // then false. The callback captures nothing, as the event is static.
  OnConsentScreenVisibilityChanged.Invoke(true);
  presenter_->PresentConsentScreen(pageNumber, [] { OnConsentScreenVisibilityChanged.Invoke(false); });
}

void AdManager::ShowMediationDebugger() {
  engine::Log::Info("AdManager => mediation debugger: simulated ads");
  ServiceScreens::Instance().MediationScreen()->SetOpen(true);
}

}  // namespace Halvex
