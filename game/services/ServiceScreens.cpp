/*
 * Builds two overlay windows whose labels are computed from the services at the moment they are
 * drawn. Build fills both windows from either constructor, and Instance picks the run's object or
 * a detached fallback. The label functions capture nothing and go through static accessors, so
 * they hold no reference to a service that may be replaced.
 */
#include "game/services/ServiceScreens.hpp"

#include <string>

#include "engine/debug/DebugOptions.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"

namespace Halvex {

namespace {
std::string YesNo(bool b) { return b ? "yes" : "no"; }
}  // namespace

// Callers get a valid reference even with no run alive. The fallback is made on first need and
// then reused, so a window opened on it does not appear among a later run's screens.
ServiceScreens& ServiceScreens::Instance() {
  if (ServiceScreens* live = Current()) return *live;
  static ServiceScreens detached{Detached{}};
  return detached;
}

ServiceScreens::ServiceScreens() { Build(); }
ServiceScreens::ServiceScreens(Detached d) : LiveInstance(d) { Build(); }

// Both windows must exist before anyone asks for them, since the accessors hand out the pointers
// unchecked.
void ServiceScreens::Build() {
  abTests_ = std::make_shared<engine::DebugOptions>("A/B tests");
  mediation_ = std::make_shared<engine::DebugOptions>("Mediation (simulated)");
  abTests_->SetClosable(true).SetOpen(false);
  // One line per test, read afresh each frame: the settings may be reconfigured during a run.
  abTests_->AddLabel("", [] {
    // The line break goes before each entry except the first, so the text has no trailing blank
    // line. The default groups give "banner_v0: group 1" and then "inter_v0: group 0", in name
    // order because abGroups is a std::map.
    std::string lines;
    for (const auto& [test, group] : Analytics::Settings().abGroups)
      lines += (lines.empty() ? "" : "\n") + test + ": group " + std::to_string(group);
    return lines.empty() ? std::string("no A/B tests") : lines;
  });
  abTests_->AddLabel("", [] { return std::string("from ") + ServiceSettings::kFileName + " in the data directory"; });

  mediation_->SetClosable(true).SetOpen(false);
  mediation_->AddLabel("Network", [] { return std::string("local simulation"); })
      .AddLabel("Rewarded loaded", [] { return YesNo(AdManager::Instance().IsRewardedAdAvailable()); })
      .AddLabel("Rewarded pays", [] { return YesNo(AdManager::Instance().Settings().adsReward); })
      .AddLabel("Rewarded watch", [] {
        // The cast drops the fraction, so 5.9 seconds reads "5 s".
        return std::to_string(static_cast<int>(AdManager::Instance().Settings().rewardedWatchSeconds)) + " s";
      })
      .AddLabel("Interstitial loaded", [] { return YesNo(AdManager::Instance().IsInterstitialAvailable()); })
      .AddLabel("Banner", [] {
        const AdManager& ads = AdManager::Instance();
        // An empty level id is the sign that no banner is up; the position alone would not tell.
        return ads.BannerLevelId().empty() ? std::string("not shown")
                                           : "position " + std::to_string(ads.BannerPosition()) + ", level " + ads.BannerLevelId();
      })
      .AddLabel("Rewarded shown", [] { return std::to_string(AdManager::Instance().ShownRewardedCount()); })
      .AddLabel("Interstitials shown", [] { return std::to_string(AdManager::Instance().ShownInterstitialCount()); })
      .AddLabel("Consent applies", [] { return YesNo(AdManager::Instance().DoesConsentApply()); });
}

}  // namespace Halvex
