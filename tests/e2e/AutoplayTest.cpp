// The built-in player boots the game headless and plays level after level through the pointer.
#include "game/autoplay/AutoplayPlayer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerHandler.hpp"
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

// A lost level leaves the hands out while the fail panel comes in. The player must see the fight is
// over, lift its finger and tap the panel: SKIP LEVEL when there is an advertisement to watch, else
// RETRY. Beaming on, it kept the finger down on the fail panel for good (twice in an hour's run).
TEST(Autoplay, LeavesTheFailPanelBySkipOrRetry) {
  struct Case {
    bool ads;
    const char* way;   // the log line that shows how the panel was left
    int indexAfter;    // the stored level index once the next level has started
  };
  for (const Case& c : {Case{true, "rewarded \"skip_level\" watched", 32}, Case{false, "Level Start => 32001", 31}}) {
    SCOPED_TRACE(c.ads ? "with advertisements" : "without advertisements");
    // Level 32, lost in the window's run: beaming on after the death never froze its enemies.
    test::AutoplayGame game(31, engine::AutoplayMode::Win, [&](engine::AppOptions& o) { o.adsAvailable = c.ads; });
    ASSERT_TRUE(game.booted && game.player);
    game.RunUntil([&] { return game.log.Contains("Level Start => 32001"); }, 60);
    game.RunUntil([] { return false; }, 1);  // into the fight, the beam held on the first enemy
    PlayerHandler* player = game.Resolve<PlayerHandler>();
    ASSERT_TRUE(player && game.runtime.Find<engine::Input>()->PointerHeld());
    player->Die();  // as an enemy's blow does
    ASSERT_TRUE(game.log.Contains("Level Fail => 32001"));
    game.RunUntil([&] { return game.log.Count("Level Start => ") >= 2; }, 20);
    EXPECT_EQ(game.log.Count("Level Start => "), 2) << "the fail panel was left for a new start";
    EXPECT_TRUE(game.log.Contains(c.way));
    EXPECT_EQ(game.LevelIndex(), c.indexAfter);
    EXPECT_EQ(game.player->LevelsLost(), 1);
    EXPECT_EQ(game.player->LevelsWon(), 0) << "a skipped level is not a won one";
  }
}

// Frames of uneven length, as in a loaded window: the perfect player must still hold the beam on
// its target. Steering by the easing view, it swung past the target and back (a short frame barely
// moves the view, a long one snaps it after the aim pivot) and lost level 27 to its first runners.
TEST(Autoplay, HoldsItsAimAtUnevenFrameTimes) {
  struct Case {
    const char* what;
    std::vector<float> frames;  // repeated in turn
  };
  for (const Case& c : {Case{"90 and 11 frames a second in turn", {1.0f / 90, 1.0f / 11}},
                        Case{"a long frame after three short ones", {1.0f / 90, 1.0f / 90, 1.0f / 90, 1.0f / 10}}}) {
    SCOPED_TRACE(c.what);
    test::AutoplayGame game(26);
    ASSERT_TRUE(game.booted && game.player);
    double t = 0;
    for (std::size_t i = 0; t < 150 && game.player->LevelsWon() + game.player->LevelsLost() == 0; ++i) {
      game.runtime.Frame(c.frames[i % c.frames.size()]);
      t += c.frames[i % c.frames.size()];
    }
    EXPECT_EQ(game.player->LevelsLost(), 0);
    EXPECT_EQ(game.player->LevelsWon(), 1) << "level 27 won within " << t << " s";
  }
}

// In a slow window (10 frames a second) a stray tap on the menu starts the level before the player's
// own start tap is due: the tap that closed an advertisement a frame too early fell through to the
// menu. The player must fight at once. Waiting out its start tap's 20 frames (two seconds here) let
// level 32's first runners in unopposed, and it lost with nothing frozen.
TEST(Autoplay, FightsAtOnceWhenTheLevelStartedWithoutItsStartTap) {
  constexpr float kSlow = 1.0f / 10;
  test::AutoplayGame game(31);
  ASSERT_TRUE(game.booted && game.player);
  auto& finger = static_cast<engine::ScriptedPointerSource&>(game.runtime.Find<engine::Input>()->Source());
  int frames = 0;
  // The upgrade offer is answered first; the menu's tap-to-start is up a frame later.
  while (frames < 600 && !game.log.Contains("rewarded \"get_rewarded_skin\" watched")) game.runtime.Frame(kSlow), ++frames;
  game.runtime.Frame(kSlow);
  finger.PressAt(game.runtime.Find<engine::Input>()->ScreenSize() * 0.5f);  // the stray tap
  game.runtime.Frame(kSlow);
  finger.Release();
  for (int i = 0; i < 10 && !game.log.Contains("Level Start => 32001"); ++i) game.runtime.Frame(kSlow);
  ASSERT_TRUE(game.log.Contains("Level Start => 32001")) << "the stray tap started the level";
  int heldFrames = 0;
  for (int i = 0; i < 5; ++i) {
    game.runtime.Frame(kSlow);
    heldFrames += game.runtime.Find<engine::Input>()->PointerHeld();
  }
  EXPECT_GE(heldFrames, 3) << "the beam held within half a second of the start";
  for (int i = 0; i < 1500 && game.player->LevelsWon() + game.player->LevelsLost() == 0; ++i) game.runtime.Frame(kSlow);
  EXPECT_EQ(game.player->LevelsLost(), 0);
  EXPECT_EQ(game.player->LevelsWon(), 1);
}

// The view turns at most 60 degrees either way. With it at its right-hand limit, a flyer comes up on
// the left, more than a right angle away, behind the view: the player must turn back the shorter
// way (left) and freeze it. Swiping on to the right, into the limit, left the view on the water
// tower for good while the flyer hovered out of reach, and the stage never ended.
TEST(Autoplay, TurnsTheShorterWayOntoAFlyerBehindTheView) {
  test::AutoplayGame game(27);  // level 28: its second stage holds a runner, a thrower and a flyer
  ASSERT_TRUE(game.booted && game.player);
  game.RunUntil([&] { return game.log.Contains("Level Start => 28002"); }, 120);
  LevelManager* levels = game.Resolve<LevelManager>();
  Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  engine::Camera* camera = game.Resolve<engine::Camera>();
  ASSERT_TRUE(stage && camera && game.log.Contains("Level Start => 28002"));
  FlyingEnemyHandler* flyer = nullptr;
  std::vector<engine::Handle<EnemyBase>> others;
  for (const auto& h : stage->GetNormalEnemies()) {
    if (auto* f = dynamic_cast<FlyingEnemyHandler*>(h.Get())) flyer = f;
    else if (auto* e = dynamic_cast<EnemyBase*>(h.Get())) others.emplace_back(e);
  }
  ASSERT_NE(flyer, nullptr);
  for (const auto& e : others)
    if (e) e->FreezeAllImmediately();  // the flyer (still waiting to rise) is all that is left
  ASSERT_EQ(stage->GetNormalEnemies().size(), 1u);
  // Lure the view to its right-hand limit while the flyer waits...
  const engine::Vec3 home = flyer->GetTransform().Position();
  flyer->GetTransform().SetPosition({12, 1.6f, 25});  // at eye height: the view stays level
  auto yaw = [&] {
    const engine::Vec3 f = camera->GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  };
  game.RunUntil([&] { return yaw() > 59; }, 3);
  ASSERT_GT(yaw(), 59) << "the view followed the flyer to the right";
  // ...then put it back where the level has it, on the left, behind the view.
  flyer->GetTransform().SetPosition(home);
  ASSERT_LT(glm::dot(home - camera->GetTransform().Position(), camera->GetTransform().Forward()), 0.0f);
  PlayerHandler* player = game.Resolve<PlayerHandler>();
  game.RunUntil([&] { return game.log.Contains("Level Success => 28002") || (player && player->IsDead()); }, 20);
  EXPECT_TRUE(game.log.Contains("Level Success => 28002")) << "the flyer was frozen";
  EXPECT_FALSE(player && player->IsDead());
  EXPECT_LT(yaw(), 0) << "the view turned left, onto the flyer";
}

}  // namespace
}  // namespace coldsnap
