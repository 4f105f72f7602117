// The built-in player boots the game headless and plays level after level through the pointer.
#include "game/autoplay/AutoplayPlayer.hpp"

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "tests/support/AutoplayGame.hpp"

namespace coldsnap {
namespace {

TEST(Autoplay, PlaysTheFirstLevelsInARowThroughThePointerAndEarnsGold) {
  test::AutoplayGame game(0);
  ASSERT_TRUE(game.booted && game.player);
  const AutoplayPlayer& player = *game.player;
  int framesHeld = 0;
  // Three levels of a minute or so each, with their reward screens.
  game.RunUntil([] { return false; }, 300, [&] { framesHeld += game.runtime.Find<engine::Input>()->PointerHeld(); });
  EXPECT_GE(player.LevelsWon(), 3);
  EXPECT_EQ(player.LevelsLost(), 0);
  EXPECT_EQ(game.LevelIndex(), player.LevelsWon());
  EXPECT_GT(player.Gold(), 0);
  EXPECT_GT(framesHeld, 60) << "the finger held the beam on targets";
  // It went through the shop at least once, and each skin it bought is owned and paid for.
  EXPECT_NE(game.dir.Read("events.jsonl").find("\"shop_button\""), std::string::npos);
  int bought = 0;
  for (const std::string& line : game.dir.Lines("events.jsonl")) bought += line.find("\"shop_buy_") != std::string::npos;
  EXPECT_EQ(bought, player.ShopPurchases());
  EXPECT_FALSE(game.log.Contains("[E]"));
}

// With no advertisement to watch, the reward screen's claim does nothing: the player must go on
// through "NO, THANKS" (the level's plain gold) instead of tapping the claim for ever.
TEST(Autoplay, WithoutAdvertisementsTakesThePlainRewardAndPlaysOn) {
  test::AutoplayGame game(0, engine::AutoplayMode::Win, [](engine::AppOptions& o) { o.adsAvailable = false; });
  ASSERT_TRUE(game.booted && game.player);
  game.RunUntil([&] { return game.player->LevelsWon() >= 2; }, 150);
  EXPECT_GE(game.player->LevelsWon(), 2);
  EXPECT_TRUE(game.log.Contains("On Continue button!")) << "level 1's reward screen was left through NO, THANKS";
  EXPECT_GT(game.player->Gold(), 0);
  EXPECT_FALSE(game.log.Contains("[E]"));
}

}  // namespace
}  // namespace coldsnap
