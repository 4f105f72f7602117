// The boss health bar's shakes and swell, and the gold counter's count-up.
#include "engine/tween/TweenManager.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

// Drives single interface parts inside a booted game, mostly by calling them directly and running
// frames between the calls. The health bar is fed freeze percentages by hand, the gold panel
// follows changes to the player's gold, and the boss panel reports through callbacks. Only the
// last test lets a level play on until the bar finds its boss. Checks on both sides of a moment
// pin down when something happens.
class HudTest : public GameUiTest {
 protected:
  UIBossHealthBar& Bar() {
    return *View<GameplayPanel>()->GetGameObject().GetComponentInChildren<UIBossHealthBar>(true);
  }
  // Counts the tweens on the bar's own transform, so a running shake shows as a number above zero.
  int Shaking(UIBossHealthBar& bar) { return runtime->GetTweens().CountFor(ViewProbe::Bar(bar).GetTransform()); }
};

TEST_F(HudTest, TheBarShakesOncePerQuarter) {
  Boot(0);
  UIBossHealthBar& bar = Bar();
  // The steps run in order on one bar. Shakes fall due at 25, 50, 75 and 100: 24.9 gives none, 30
  // gives the first, and repeating 30 or 100 adds nothing.
  const struct {
    float freeze;
    int shakes;
  } steps[] = {{0, 0}, {24.9f, 0}, {30, 1}, {30, 1}, {49, 1}, {50, 2}, {75, 3}, {99.9f, 3}, {100, 4}, {100, 4}};
  for (const auto& s : steps) {
    bar.Step(s.freeze);
    EXPECT_EQ(bar.ShakerIndex(), s.shakes) << s.freeze;
  }
}

TEST_F(HudTest, AFreezeFromNothingToFullShakesFourTimesInFourFrames) {
  Boot(0);
  UIBossHealthBar& bar = Bar();
  bar.Step(0);
  EXPECT_EQ(Shaking(bar), 0);
  // One Step adds at most one shake, so a jump to 100 is caught up over four calls: 1, 2, 3, 4.
  // The fifth call must stay at 4.
  for (int frame = 1; frame <= 5; ++frame) {
    bar.Step(100);
    EXPECT_EQ(bar.ShakerIndex(), std::min(frame, 4));
    runtime->Frame(kFrame);
  }
  EXPECT_GT(Shaking(bar), 0);
}

TEST_F(HudTest, TheGoldCounterCountsOnFromTheAmountShown) {
  Boot(0);
  User().AddGold(120);
  auto* menu = View<MainMenuPanel_B>();
  UIGoldPanel* gold = menu->GetGameObject().GetComponentInChildren<UIGoldPanel>(true);
  ASSERT_NE(gold, nullptr);
  // Switching the panel off and on makes it take up the current gold at once, giving the count a
  // known start of 120.
  gold->GetGameObject().SetActive(false);
  gold->GetGameObject().SetActive(true);  // becomes active with 120
  EXPECT_EQ(ViewProbe::Gold(*gold).GetText(), "120");
  User().AddGold(50);  // 170
  Run(0.35f);
  const int midway = gold->ShownGold();
  EXPECT_GT(midway, 120);
  EXPECT_LT(midway, 170);
  User().AddGold(30);  // 200, counted on from the amount shown now
  runtime->Frame(kFrame);
  // A count restarted from 120 or jumping straight to 200 would fail these two bounds.
  EXPECT_GE(gold->ShownGold(), midway);
  EXPECT_LT(gold->ShownGold(), 200);
  Run(0.75f);
  EXPECT_EQ(ViewProbe::Gold(*gold).GetText(), "200");
}

TEST_F(HudTest, TheBossIntroReportsItsOpeningAndClosesOnce) {
  Boot(0);
  auto* boss = View<UIBossPanel>();
  ASSERT_NE(boss, nullptr);
  int opened = 0, closed = 0;
  boss->Open([&] { ++opened; });
  EXPECT_TRUE(Shown(boss));
  // The opening is reported between 0.8 and 0.85 s, and the closing below between 0.5 and 0.55 s,
  // with the panel visible until then.
  Run(0.8f);
  EXPECT_EQ(opened, 0);
  Run(0.05f);
  EXPECT_EQ(opened, 1);
  boss->Close([&] { ++closed; });
  Run(0.5f);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(Shown(boss));
  Run(0.05f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Shown(boss));
  // The extra second would reveal a callback that fires again.
  Run(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 1);
}

// Level 5's boss waits on its second fight stage: the bar stays hidden through the first and opens
// on the boss when its stage starts.
TEST_F(HudTest, TheBarFindsTheBossOnTheStageThatHoldsIt) {
  Boot(4);
  UIBossHealthBar& bar = Bar();
  auto* levels = Resolve<LevelManager>();
  RunUntil([&] { return levels->GetCurrentLevel() && levels->GetCurrentLevel()->GetCurrentStage() &&
                        Resolve<PlayerHandler>()->HandIce()->IsEnabled(); }, 8);
  Level& level = *levels->GetCurrentLevel();
  ASSERT_EQ(level.GetCurrentStageIndex(), 0);
  EXPECT_EQ(level.GetBossHandler(), nullptr);
  EXPECT_FALSE(bar.IsShown());
  // The boss is fetched through its own stage, because the level reports none while stage 0 is
  // current.
  EnemyHandler* boss = level.GetStage(1)->GetBossHandler();
  ASSERT_NE(boss, nullptr);
  // Loops over a copy, so the loop stays valid even if freezing an enemy changes the stage's list.
  for (const auto& h : std::vector<engine::Handle<IHittable>>(level.GetCurrentStage()->GetNormalEnemies()))
    if (auto* e = dynamic_cast<EnemyBase*>(h.Get())) e->FreezeAllImmediately();
  RunUntil([&] { return level.GetCurrentStageIndex() == 1 && bar.IsShown(); }, 15);
  EXPECT_TRUE(bar.IsShown());
  EXPECT_EQ(bar.Boss(), boss);
  EXPECT_EQ(level.GetBossHandler(), boss);
}

}  // namespace
}  // namespace coldsnap::test
