// A new player's first run, played by the built-in player from a fresh record: levels 1 to 6, then
// at level index 6 the upgrade offer opens first, the player claims it (watching the
// advertisement), the glove is applied at once, and the run goes on from the main menu.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

template <class T> T* Resolve() {
  engine::Container* c = ManagerInstaller::MainContainer();
  return c ? c->Resolve<T>() : nullptr;
}
bool Shown(const engine::Behaviour* b) { return b && b->GetGameObject().ActiveInHierarchy(); }

TEST(OfferRun, FromAFreshRecordTheBuiltInPlayerReachesIndexSixAndClaimsTheOffer) {
  test::TempDir dir;
  {
    engine::Runtime runtime;
    auto& app = runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    auto& prefs = runtime.Emplace<engine::Preferences>(app.PreferencesPath());
    LevelManager::SetFirstLevelCompleted(false);
    engine::LogCapture log;
    engine::AppOptions options;
    options.autoplay = engine::AutoplayMode::Win;
    ASSERT_TRUE(GameBoot::Start(runtime, options));
    auto* player = runtime.Find<AutoplayPlayer>();
    ASSERT_NE(player, nullptr);

    bool offerSeen = false, menuAfterOffer = false;
    int glovesBefore = -1, glovesAfter = -1, adsBefore = 0, adsAfter = 0;
    for (int i = 0; i < 60 * 600 && prefs.GetInt(LevelManager::kLevelIndexKey, 0) < 7; ++i) {
      runtime.Frame(1.0f / 60);
      if (prefs.GetInt(LevelManager::kLevelIndexKey, 0) != 6) continue;
      UiManager* ui = Resolve<UiManager>();
      UserDataManager* user = Resolve<UserDataManager>();
      if (!ui || !user) continue;
      const int gloves = user->GetUserData().RewardedIceGloveIndex + user->GetUserData().RewardedFireGloveIndex;
      if (Shown(ui->GetView<PremiumOfferPanel>())) {
        if (!offerSeen) {
          offerSeen = true;
          glovesBefore = gloves;
          adsBefore = Halvex::AdManager::Instance().ShownRewardedCount();
          EXPECT_EQ(Resolve<GameManager>()->OpenedFirstView(), FirstView::PremiumOfferPanel);
        }
      } else if (offerSeen && !menuAfterOffer && Shown(ui->GetView<MainMenuPanel_B>())) {
        menuAfterOffer = true;
        glovesAfter = gloves;
        adsAfter = Halvex::AdManager::Instance().ShownRewardedCount();
      }
    }
    EXPECT_EQ(prefs.GetInt(LevelManager::kLevelIndexKey, 0), 7) << "the run reaches the level after the offer";
    EXPECT_TRUE(offerSeen) << "the offer opens at index 6";
    EXPECT_TRUE(menuAfterOffer) << "the main menu follows the offer";
    EXPECT_EQ(glovesAfter, glovesBefore + 1) << "the claim applies one glove at once";
    EXPECT_EQ(adsAfter, adsBefore + 1) << "one rewarded advertisement was watched for it";
    EXPECT_EQ(player->LevelsLost(), 0);
    EXPECT_FALSE(log.Contains("[E]"));
  }
  Halvex::Analytics::Configure("", Halvex::ServiceSettings{});
}

}  // namespace
}  // namespace coldsnap
