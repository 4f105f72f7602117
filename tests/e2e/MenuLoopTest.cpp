// The loop between levels, headless, through the scripted pointer only: the main menu's tap starts
// the level, the level flow wins it (its stand-in enemies freeze and shatter by themselves), the
// reward screen's continue button goes on, and the next scene's menu shows the next level; a lost
// level's retry button replays the same level.
#include "game/core/GameManager.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"
#include "tests/game/levels/SkillsWinTheFight.hpp"

namespace coldsnap::test {
namespace {

class MenuLoop : public GameUiTest {};

TEST_F(MenuLoop, AWonLevelContinuesToTheNextLevelsMainMenu) {
  Boot(0);
  auto* menu = View<MainMenuPanel_B>();
  ASSERT_TRUE(Shown(menu));
  EXPECT_EQ(menu->LevelIdText()->GetText(), "LEVEL 1");
  TapAt({270, 480});  // anywhere on the menu
  EXPECT_TRUE(Shown(View<GameplayPanel>()));
  {
    // Level 1's enemies are real: the master skills win the fight, this test is about the menus.
    test::SkillsWinTheFight skills(*runtime);
    RunUntil([&] { return Shown(View<LevelSuccessPanel>()); }, 60);
  }
  auto* success = View<LevelSuccessPanel>();
  ASSERT_TRUE(Shown(success));
  DynamicRewardsHandler& rewards = ViewProbe::Rewards(*success);
  ASSERT_TRUE(rewards.IsOpen());
  Run(2.5f);  // the continue button pops in after 2 s
  Tap(ViewProbe::Continue(rewards));
  RunUntil([&] { return gameplayLoads >= 2; }, 5);
  ASSERT_EQ(gameplayLoads, 2);
  Run(0.1f);
  menu = View<MainMenuPanel_B>();
  ASSERT_TRUE(Shown(menu));
  EXPECT_EQ(menu->LevelIdText()->GetText(), "LEVEL 2");
  EXPECT_FALSE(log.Contains("[E]"));
}

TEST_F(MenuLoop, ALostLevelRetriesTheSameLevel) {
  Boot(2);
  ASSERT_TRUE(Shown(View<MainMenuPanel_B>()));
  TapAt({270, 480});
  Run(0.5f);
  // The player's death as the enemies cause it.
  runtime->ActiveScene().FindFirst<GameManager>()->OnPlayerDead();
  auto* fail = View<LevelFailPanel>();
  ASSERT_TRUE(Shown(fail));
  Run(2.5f);
  Tap(ViewProbe::Retry(*fail));
  RunUntil([&] { return gameplayLoads >= 2; }, 5);
  ASSERT_EQ(gameplayLoads, 2);
  Run(0.1f);
  ASSERT_TRUE(Shown(View<MainMenuPanel_B>()));
  EXPECT_EQ(View<MainMenuPanel_B>()->LevelIdText()->GetText(), "LEVEL 3");
  EXPECT_EQ(Prefs().GetInt("_levelIndex"), 2);
}

}  // namespace
}  // namespace coldsnap::test
