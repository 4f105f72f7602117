#pragma once
// Advertisements of the local service, simulated: whether one is loaded comes from the settings
// (`--ads available|unavailable`), and a presenter shows it (headless: an immediate outcome; in a
// window: an overlay). One instance per run, owned by the run's project container (RunServices);
// AdManager::Instance() is the way in to it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/LiveInstance.hpp"
#include "engine/core/Math.hpp"
#include "game/services/AdPresenter.hpp"
#include "game/services/ServiceSettings.hpp"

namespace Halvex {

class AdManager : public engine::LiveInstance<AdManager> {
 public:
  AdManager();
  // The run's instance; outside any run a detached one with the default settings, which no run
  // ever sees.
  static AdManager& Instance();

  // Takes the settings and a presenter (none: the headless one, following the settings).
  void Configure(const ServiceSettings& settings, std::unique_ptr<AdPresenter> presenter = nullptr);

  bool IsRewardedAdAvailable() const;
  // `rewardedCallback(earned)` exactly once; then `closedCallback` when given.
  void ShowRewardedAd(const std::string& source, std::function<void(bool)> rewardedCallback,
                      std::function<void()> closedCallback = {});
  bool IsInterstitialAvailable() const;
  void ShowInterstitialAd(const std::string& source, std::function<void()> closedCallback);

  void InitializeBanner(const engine::Color& bgColor, int bannerPos);
  void ShowBanner(const std::string& levelId);
  void ShowCrossPromo(const Rect& rect);
  void HideCrossPromo();
  // Static: its handlers are subscribed with their owner, so they go when the owner does.
  static engine::Event<bool> OnConsentScreenVisibilityChanged;

  bool DoesConsentApply() const { return settings_.doesConsentApply; }
  void DisplayConsentScreen(int pageNumber);
  // Opens the mediation test screen (an overlay window, ServiceScreens).
  void ShowMediationDebugger();

  const ServiceSettings& Settings() const { return settings_; }
  // The banner last shown: its level id (empty: none yet) and position.
  const std::string& BannerLevelId() const { return bannerLevelId_; }
  int BannerPosition() const { return bannerPosition_; }
  // Whether the cross promotion is on screen now, and where it was last asked for (screen pixels).
  bool IsCrossPromoShown() const { return crossPromoShown_; }
  const Rect& CrossPromoRect() const { return crossPromoRect_; }

  int ShownRewardedCount() const { return rewardedShown_; }
  int ShownInterstitialCount() const { return interstitialShown_; }

 private:
  explicit AdManager(Detached);
  ServiceSettings settings_;
  std::unique_ptr<AdPresenter> presenter_;
  engine::Color bannerColor_{0, 0, 0, 0};
  int bannerPosition_ = 7;
  std::string bannerLevelId_;
  int rewardedShown_ = 0;
  int interstitialShown_ = 0;
  bool crossPromoShown_ = false;
  Rect crossPromoRect_;
};

}  // namespace Halvex
