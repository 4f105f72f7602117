// A new player's first run, played by the built-in player from a fresh record: levels 1 to 6, then
// at level index 6 the upgrade offer opens first, the player claims it (watching the
// advertisement), the glove is applied at once, and the run goes on from the main menu.
#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "tests/support/AutoplayGame.hpp"

namespace coldsnap {
namespace {

bool Shown(const engine::Behaviour* b) { return b && b->GetGameObject().ActiveInHierarchy(); }

TEST(OfferRun, FromAFreshRecordTheBuiltInPlayerReachesIndexSixAndClaimsTheOffer) {
  test::AutoplayGame game;
  ASSERT_TRUE(game.booted && game.player);
  bool offerSeen = false, menuAfterOffer = false;
  int glovesBefore = -1, glovesAfter = -1, adsBefore = 0, adsAfter = 0;
  game.RunUntil([&] { return game.LevelIndex() >= 7; }, 600, [&] {
    if (game.LevelIndex() != 6) return;
    UiManager* ui = game.Resolve<UiManager>();
    UserDataManager* user = game.Resolve<UserDataManager>();
    if (!ui || !user) return;
    const int gloves = user->GetUserData().RewardedIceGloveIndex + user->GetUserData().RewardedFireGloveIndex;
    if (Shown(ui->GetView<PremiumOfferPanel>())) {
      if (!offerSeen) {
        offerSeen = true;
        glovesBefore = gloves;
        adsBefore = Halvex::AdManager::Instance().ShownRewardedCount();
        EXPECT_EQ(game.Resolve<GameManager>()->OpenedFirstView(), FirstView::PremiumOfferPanel);
      }
    } else if (offerSeen && !menuAfterOffer && Shown(ui->GetView<MainMenuPanel_B>())) {
      menuAfterOffer = true;
      glovesAfter = gloves;
      adsAfter = Halvex::AdManager::Instance().ShownRewardedCount();
    }
  });
  EXPECT_EQ(game.LevelIndex(), 7) << "the run reaches the level after the offer";
  EXPECT_TRUE(offerSeen) << "the offer opens at index 6";
  EXPECT_TRUE(menuAfterOffer) << "the main menu follows the offer";
  EXPECT_EQ(glovesAfter, glovesBefore + 1) << "the claim applies one glove at once";
  EXPECT_EQ(adsAfter, adsBefore + 1) << "one rewarded advertisement was watched for it";
  EXPECT_EQ(game.player->LevelsLost(), 0);
  EXPECT_FALSE(game.log.Contains("[E]"));
}

}  // namespace
}  // namespace coldsnap
