// The in-level displays through a played level: the stage bar for each stage count with its boss
// mark, the crosshair of the shattering phase, and the drag hint of the first two levels.
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/ui/Text.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/SwerveTutorialManager.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/ui/hud/UICrosshair.hpp"
#include "game/ui/hud/UIStageProgress.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "tests/game/ui/GameUiFixture.hpp"

namespace coldsnap::test {
namespace {

// Each test boots the whole game at a zero-based level index, starts play, and reads the display
// objects straight from the active scene. Instead of shooting, the tests freeze or shatter enemies
// directly and then run frames, so that the level flow and the displays react by themselves. Hand,
// level and display are looked up afresh through the helpers, because each boot builds new ones.
// Tests that visit several levels call TearDown at the end of a pass, so a reference taken in one
// pass must not be used in the next.
class GameplayHud : public GameUiTest {
 protected:
  void StartLevel(int index) {
    Boot(index);
    TapAt({270, 480});
    Run(0.2f);
  }
  template <class T> T& Hud() { return *runtime->ActiveScene().FindFirst<T>(true); }
  Level& CurrentLevel() { return *Resolve<LevelManager>()->GetCurrentLevel(); }
  // Looks up the stage at the time of the call. The cast skips empty handles and any hittable that
  // is not an EnemyHandler.
  void FreezeCurrentStage() {
    for (const auto& h : CurrentLevel().GetCurrentStage()->Enemies())
      if (auto* e = dynamic_cast<EnemyHandler*>(h.Get())) e->FreezeAllImmediately();
  }
  // A missing fire hand counts as not up, so this can be polled while the level is still changing
  // phase.
  bool FireHandUp() {
    IHand* fire = Resolve<PlayerHandler>()->HandFire();
    return fire && fire->IsEnabled();
  }
};

TEST_F(GameplayHud, TheStageBarMatchesTheStageCountAndMarksTheBossBeforeEveryFifthLevel) {
  // The index is one below the level number: index 3 plays level 4, so the next is level 5 and the
  // boss mark replaces its number. Index 8 leads to level 10 and index 13 to level 15 in the same
  // way.
  const struct {
    int index;
    const char* current;
    const char* next;  // nullptr: the boss mark
  } cases[] = {{0, "1", "2"}, {3, "4", nullptr}, {7, "8", "9"}, {8, "9", nullptr}, {13, "14", nullptr}, {15, "16", "17"}};
  for (const auto& c : cases) {
    StartLevel(c.index);
    UIStageProgress& progress = Hud<UIStageProgress>();
    const int stages = CurrentLevel().GetStageCount();
    UIStageBar* bar = progress.ActiveStageBar();
    ASSERT_NE(bar, nullptr) << c.index << " with " << stages << " stages";
    // Bar i serves a level of i + 2 stages. Index 13 has three stages, so only Bars()[1] may be
    // active, and it carries two marks because the count of marks is one less than the stages.
    for (std::size_t i = 0; i < progress.Bars().size(); ++i)
      EXPECT_EQ(progress.Bars()[i]->GetGameObject().ActiveSelf(), static_cast<int>(i) + 2 == stages) << c.index;
    ASSERT_EQ(static_cast<int>(bar->Marks().size()), stages - 1) << c.index;
    EXPECT_EQ(bar->CurrentLevelText()->GetText(), c.current);
    EXPECT_EQ(bar->ShowsBoss(), c.next == nullptr) << c.index;
    // With a boss ahead there is no number to compare, and a null pointer must not reach the text
    // comparison.
    if (c.next) {
      EXPECT_EQ(bar->NextLevelText()->GetText(), c.next);
    }
    // Nothing is completed right after the start, so the first mark is in progress and the later
    // ones are still white.
    EXPECT_EQ(bar->Marks()[0]->GetColor(), bar->ProgressColor());
    for (std::size_t i = 1; i < bar->Marks().size(); ++i) EXPECT_EQ(bar->Marks()[i]->GetColor(), engine::Color::White());
    TearDown();
  }
}

TEST_F(GameplayHud, ACompletedStageFillsItsMarkAndTheNextIsInProgress) {
  StartLevel(13);  // two fight stages
  UIStageBar* bar = Hud<UIStageProgress>().ActiveStageBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Marks().size(), 2u);
  EXPECT_EQ(bar->UIStageBarType(), UIStageBarType::Two_Stage);
  FreezeCurrentStage();
  Run(0.2f);
  EXPECT_EQ(bar->Marks()[0]->GetColor(), bar->CompletedColor());
  EXPECT_EQ(bar->Marks()[1]->GetColor(), bar->ProgressColor());
}

TEST_F(GameplayHud, ABossLevelShowsNoStageBar) {
  Boot(4);  // level 5 ends with a boss; its introduction starts it
  ASSERT_TRUE(Resolve<LevelManager>()->IsBossLevel());
  // Waits for the start to be logged, since bars that are hidden merely because the level has not
  // begun would prove nothing.
  RunUntil([&] { return log.Contains("Level Start => 5001"); }, 6);
  ASSERT_TRUE(log.Contains("Level Start => 5001"));
  for (const auto& bar : Hud<UIStageProgress>().Bars()) EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

TEST_F(GameplayHud, TheCrosshairFollowsTheFireHandInTheShatteringPhaseOnly) {
  StartLevel(0);
  UICrosshair& crosshair = Hud<UICrosshair>();
  Run(0.5f);
  EXPECT_FALSE(crosshair.IsShown());
  EXPECT_FALSE(crosshair.IsEnabled());
  // Freezing the stage ends the freezing phase; the fire hand comes up some frames later, hence
  // the wait before the crosshair is checked.
  FreezeCurrentStage();
  RunUntil([&] { return FireHandUp(); }, 3);
  Run(0.1f);
  EXPECT_TRUE(crosshair.IsEnabled());
  EXPECT_TRUE(crosshair.IsShown());
  const engine::Vec2 before = crosshair.Position();
  // A drag to the right turns the aim, and the crosshair with it.
  pointer->PressAt({270, 480});
  // Twenty steps of 6 pixels carry the pointer from x = 270 to 390, one frame per step so that the
  // aim sees a continuous drag and not a jump.
  for (int i = 1; i <= 20; ++i) {
    pointer->MoveTo({270.0f + 6.0f * static_cast<float>(i), 480});
    runtime->Frame(kFrame);
  }
  pointer->Release();
  runtime->Frame(kFrame);
  EXPECT_GT(std::abs(crosshair.Position().x - before.x), 5.0f);
  // With the aim shell out of the ray's reach the crosshair stays put.
  const engine::Vec2 held = crosshair.Position();
  // Switching off every collider on this layer leaves the aiming ray nothing to hit. Follow then
  // returns false and must keep the last position.
  for (auto* c : runtime->ActiveScene().FindAll<engine::Collider>())
    if (c->GetGameObject().Layer() == engine::LayerMask::NameToLayer("HandsRayCollider")) c->GetGameObject().SetActive(false);
  runtime->Frame(kFrame);
  EXPECT_FALSE(crosshair.Follow());
  EXPECT_EQ(crosshair.Position(), held);
}

// Screen rectangles of two UI objects overlap.
bool Overlap(const engine::RectTransform& a, const engine::RectTransform& b) {
  auto box = [](const engine::RectTransform& r) {
    // The box starts inside out, so the first corner replaces both limits and the others can only
    // widen it. This also covers rotated rectangles, whose corners come in no fixed order.
    engine::UiRect out{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const engine::Vec2 c : r.ScreenCorners()) out.min = glm::min(out.min, c), out.max = glm::max(out.max, c);
    return out;
  };
  const engine::UiRect p = box(a), q = box(b);
  // The comparisons are strict, so boxes that only share an edge do not overlap: spans 0 to 10 and
  // 10 to 20 fail on 10 < 10.
  return p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
}

TEST_F(GameplayHud, TheCrosshairKeepsClearOfTheCountdownAndLeavesWhenTheExitBegins) {
  StartLevel(0);
  UICrosshair& crosshair = Hud<UICrosshair>();
  const engine::Text* countdown = View<GameplayPanel>()->LevelEndTimerText();
  ASSERT_NE(countdown, nullptr);
  FreezeCurrentStage();
  RunUntil([&] { return FireHandUp(); }, 3);
  Run(0.1f);
  // Both objects must be visible first, or the overlap check below would pass or fail on something
  // the player never sees.
  ASSERT_TRUE(crosshair.IsShown());
  ASSERT_TRUE(Shown(countdown));
  const auto* mark = crosshair.GetGameObject().GetComponent<engine::RectTransform>();
  EXPECT_FALSE(Overlap(*mark, *countdown->GetGameObject().GetComponent<engine::RectTransform>()))
      << "crosshair at " << crosshair.Position().x << ", " << crosshair.Position().y;
  // Nothing shattered: the countdown ends the level, and the exit begins with the hands put down.
  RunUntil([&] { return CurrentLevel().IsLevelCompleted; }, 16);
  // RunUntil may also end by running out of time, so the completion is asserted before the
  // crosshair's absence is put down to it.
  ASSERT_TRUE(CurrentLevel().IsLevelCompleted);
  Run(0.1f);
  EXPECT_FALSE(crosshair.IsShown());
  EXPECT_FALSE(crosshair.IsEnabled());
  EXPECT_FALSE(Shown(View<LevelSuccessPanel>())) << "still on the way out";
  Run(1.0f);
  EXPECT_FALSE(crosshair.IsShown()) << "and it stays away for the ride";
}

TEST_F(GameplayHud, OnABonusLevelTheCrosshairShowsWhileTheChoppersComeAndTheFireHandIsUp) {
  StartLevel(5);  // level 6: shoot down choppers
  ASSERT_TRUE(CurrentLevel().IsBonusLevel());
  UICrosshair& crosshair = Hud<UICrosshair>();
  // The hand and the crosshair are awaited together, without freezing a stage first as the
  // ordinary levels need.
  RunUntil([&] { return FireHandUp() && crosshair.IsShown(); }, 3);
  EXPECT_TRUE(crosshair.IsShown());
  Run(3.0f);
  EXPECT_TRUE(FireHandUp());
  EXPECT_TRUE(crosshair.IsShown()) << "the hand stays up, so does the crosshair";
}

TEST_F(GameplayHud, TheDragHintHidesWhileTheFingerIsDownOnTheFirstTwoLevelsOnly) {
  // Index 2 is the counter-case: it goes through the same press, drag and release, and the hint
  // must stay hidden throughout.
  for (int index : {0, 1, 2}) {
    StartLevel(index);
    SwerveTutorialManager& hint = Hud<SwerveTutorialManager>();
    const bool tutorial = index <= 1;
    EXPECT_EQ(hint.IsHintShown(), tutorial) << index;
    pointer->PressAt({270, 600});
    runtime->Frame(kFrame);
    EXPECT_FALSE(hint.IsHintShown()) << index;
    // Checked on every frame of the drag, so a hint that flickers back while the finger moves is
    // caught.
    for (int i = 0; i < 30; ++i) {
      pointer->MoveTo({270.0f + static_cast<float>(i), 600});
      runtime->Frame(kFrame);
      ASSERT_FALSE(hint.IsHintShown()) << index;
    }
    pointer->Release();
    runtime->Frame(kFrame);
    EXPECT_EQ(hint.IsHintShown(), tutorial) << index;
    if (tutorial) {
      // Gone for good once every enemy is shattered.
      FreezeCurrentStage();
      RunUntil([&] { return FireHandUp(); }, 3);
      EXPECT_TRUE(hint.IsHintShown());  // shown again when the last stage froze
      for (const auto& h : CurrentLevel().GetStage(0)->Enemies())
        if (auto* e = dynamic_cast<EnemyHandler*>(h.Get())) e->Explode();
      Run(0.1f);
      EXPECT_FALSE(hint.IsHintShown());
      // Releasing the finger brought the hint back earlier, so a further tap shows that it no
      // longer does once the enemies are shattered.
      TapAt({270, 600});
      EXPECT_FALSE(hint.IsHintShown());
    }
    TearDown();
  }
}

}  // namespace
}  // namespace coldsnap::test
