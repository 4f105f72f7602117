// Renders the reward cards, each master skill mid-effect in a real level, a fight with the stage
// bar, the crosshair of the shattering phase and the drag hint of level 1 on SDL's offscreen
// driver, writes them to build/shots/ for a look, and checks each for the colours it must show.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/skills/SkillBase.hpp"
#include "game/ui/hud/UICrosshair.hpp"
#include "game/ui/popups/MasterSkillButton.hpp"
#include "game/ui/popups/MasterSkillPopup.hpp"
#include "tests/support/RenderedGame.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

class SkillsScreenshot : public RenderedGameTest {
 protected:
  void StartLevel(int level) {
    BootLit(level);
    TapAt({270, 480});
    Run(0.2f);
  }
  engine::PixelImage Shot(const std::string& name) {
    engine::PixelImage f = RenderedGameTest::Shot(name);
    EXPECT_TRUE(LooksRendered(f)) << name;
    return f;
  }
  void FreezeCurrentStage() {
    for (const auto& h : Resolve<LevelManager>()->GetCurrentLevel()->GetCurrentStage()->Enemies())
      if (auto* e = dynamic_cast<EnemyHandler*>(h.Get())) e->FreezeAllImmediately();
  }
};

bool LockFace(Rgb c) { return c.b > 110 && c.b > c.r + 50 && c.g < 150; }
bool Bright(Rgb c) { return c.r + c.g + c.b > 600; }
bool Flame(Rgb c) { return c.r >= 200 && c.g >= 60 && c.g <= 210 && c.b < 120; }
bool Frost(Rgb c) { return c.b >= 200 && c.g >= 190 && c.r >= 140; }

TEST_F(SkillsScreenshot, TheRewardCardsFaceDownAndTurned) {
  firstLevelCompleted = true;
  BootLit(3);
  if (HasFatalFailure()) return;
  Run(0.6f);
  const engine::PixelImage down = Shot("reward_cards_face_down");
  // Three blue face-down cards across the middle.
  for (float x : {0.185f, 0.5f, 0.815f}) EXPECT_GT(ShareIn(down, {x - 0.08f, 0.42f, x + 0.08f, 0.52f}, LockFace), 0.5) << x;
  auto& popup = *View<MasterSkillPopup>();
  Tap(*popup.Cards()[1]->CardButton());
  Run(2.2f);
  const engine::PixelImage turned = Shot("reward_cards_turned");
  for (float x : {0.185f, 0.5f, 0.815f}) EXPECT_LT(ShareIn(turned, {x - 0.08f, 0.42f, x + 0.08f, 0.52f}, LockFace), 0.2) << x;
  EXPECT_GT(ShareIn(turned, {0.05f, 0.35f, 0.95f, 0.6f}, Warm), 0.15);  // gold (and fire) faces
}

TEST_F(SkillsScreenshot, EachSkillMidEffectInARealLevel) {
  const struct {
    const char* name;
    float at;  // seconds after the tap
    bool fire;
  } skills[] = {{"FireBall", 1.2f, true}, {"FireNova", 0.6f, true}, {"Fireland", 1.4f, true},
                {"Blizzard", 1.3f, false}, {"IceNova", 0.5f, false}, {"IceHand", 0.9f, false}};
  for (const auto& s : skills) {
    StartLevel(13);
    if (HasFatalFailure()) return;
    Run(0.3f);
    auto tmpl = runtime->Find<engine::Assets>()->LoadTemplate(std::string("Skills/Prefabs/") + s.name);
    ASSERT_TRUE(tmpl) << s.name;
    SkillBase* skill = (*tmpl)->Spawn(runtime->ActiveScene()).GetComponent<SkillBase>();
    ASSERT_NE(skill, nullptr) << s.name;
    skill->Initialize();
    const engine::PixelImage before = Shot(std::string("skill_") + s.name + "_before");
    skill->EnableSkill();
    Run(s.at);
    const engine::PixelImage mid = Shot(std::string("skill_") + s.name);
    const ColourTest look = s.fire ? ColourTest(Flame) : ColourTest(Frost);
    const double was = ShareIn(before, {0, 0.2f, 1, 0.75f}, look), now = ShareIn(mid, {0, 0.2f, 1, 0.75f}, look);
    EXPECT_GT(now, was + 0.04) << s.name << ": " << was << " before, " << now << " mid-effect";
    TearDown();
    SetUp();
  }
}

TEST_F(SkillsScreenshot, AFightWithTheStageBarTheCrosshairAndTheDragHint) {
  StartLevel(3);  // level 4: three stages, a boss level next
  if (HasFatalFailure()) return;
  Run(1.0f);
  const engine::PixelImage fight = Shot("fight_stage_bar");
  EXPECT_GT(ShareIn(fight, {0.27f, 0.058f, 0.40f, 0.069f}, [](Rgb c) { return c.r > 200 && c.g > 160 && c.b < 120; }), 0.3)
      << "the gold mark of the stage in play";
  EXPECT_GT(ShareIn(fight, {0.78f, 0.05f, 0.795f, 0.075f}, [](Rgb c) { return c.r > 180 && c.g < 120; }), 0.3)
      << "the red boss mark";
  TearDown();
  SetUp();

  StartLevel(0);
  Run(1.0f);
  const engine::PixelImage hint = Shot("drag_hint_level1");
  EXPECT_GT(ShareIn(hint, {0.2f, 0.72f, 0.8f, 0.78f}, Bright), 0.1) << "DRAG TO AIM";
  FreezeCurrentStage();
  RunUntil([&] { IHand* f = Resolve<PlayerHandler>()->HandFire(); return f && f->IsEnabled(); }, 3);
  Run(0.6f);
  const engine::PixelImage aim = Shot("crosshair_shattering");
  // The cream mark where the crosshair stands (the drag hint's white finger is under it), and the
  // countdown's gold digits clear of it under the stage bar.
  const engine::Vec2 at = runtime->ActiveScene().FindFirst<UICrosshair>(true)->Position();
  const float x = 0.5f + at.x / 1080, y = 0.5f - at.y / 1920;
  EXPECT_GT(ShareIn(aim, {x - 0.05f, y - 0.03f, x + 0.05f, y + 0.03f}, [](Rgb c) { return c.r > 235 && c.g > 215 && c.b > 190 && c.r - c.b > 12; }), 0.1)
      << "the crosshair at " << x << ", " << y;
  EXPECT_GT(ShareIn(aim, {0.35f, 0.08f, 0.65f, 0.14f}, [](Rgb c) { return c.r > 220 && c.g > 160 && c.b < 120; }), 0.1)
      << "the countdown";
}

}  // namespace
}  // namespace coldsnap::test
