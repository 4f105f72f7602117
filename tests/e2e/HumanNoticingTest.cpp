// The human-like player acts only on what a person could see: an enemy that runs in from behind,
// with no edge arrow to show it, is never aimed at, while the same enemy with its arrow (or for the
// perfect player, who knows every enemy) is turned to and fought. Level 1, its one enemy moved
// behind the player before the start tap.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/PlayerHandler.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

struct Outcome {
  int heldFramesAfterStart = 0;  // frames the finger was down after the start tap
  float firstPressAfter = -1;    // seconds from the start tap to the first press for the enemy
  bool died = false;
};

Outcome PlayWithEnemyBehind(engine::AutoplayMode mode, bool arrows) {
  Outcome run;
  test::TempDir dir;
  {
    engine::Runtime runtime;
    auto& app = runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    auto& prefs = runtime.Emplace<engine::Preferences>(app.PreferencesPath());
    prefs.SetInt("_levelIndex", 0);
    engine::AppOptions options;
    options.autoplay = mode;
    options.seed = 3;
    if (!GameBoot::Start(runtime, options)) return run;
    bool moved = false, started = false;
    int heldRun = 0;
    const float dt = 1.0f / 60;
    float sinceStart = 0;
    for (int i = 0; i < 60 * 20 && !run.died; ++i) {
      runtime.Frame(dt);
      engine::Scene& scene = runtime.ActiveScene();
      auto* manager = scene.FindFirst<LevelManager>(true);
      Level* level = manager ? manager->GetCurrentLevel() : nullptr;
      if (!level) continue;
      if (!moved) {
        moved = true;
        if (auto* enemy = level->GetGameObject().GetComponentInChildren<EnemyHandler>(true))
          enemy->GetTransform().SetPosition({0, 0, -16});
        if (!arrows)
          if (auto* freeze = scene.FindFirst<FreezeEnemyIndicatorManager>(true)) freeze->_indicatorFactory = nullptr;
      }
      const bool held = runtime.Find<engine::Input>()->PointerHeld();
      // The start tap is the first short press; what follows is for the enemy.
      heldRun = held ? heldRun + 1 : 0;
      if (!started) {
        if (heldRun > 0) started = true;
        continue;
      }
      sinceStart += dt;
      if (held && sinceStart > 0.1f) {
        ++run.heldFramesAfterStart;
        if (run.firstPressAfter < 0) run.firstPressAfter = sinceStart;
      }
      if (auto* player = scene.FindFirst<PlayerHandler>(true); player && player->IsDead()) run.died = true;
    }
  }
  return run;
}

TEST(HumanNoticing, AnEnemyNeitherOnScreenNorShownByItsArrowIsNeverAimedAt) {
  const Outcome unseen = PlayWithEnemyBehind(engine::AutoplayMode::Novice, false);
  EXPECT_TRUE(unseen.died) << "the enemy from behind reaches a player who never saw it";
  EXPECT_EQ(unseen.heldFramesAfterStart, 0) << "the finger stayed off the screen";

  const Outcome shown = PlayWithEnemyBehind(engine::AutoplayMode::Novice, true);
  EXPECT_GT(shown.heldFramesAfterStart, 30) << "its arrow shows it: the novice turns to it";
  // Noticed by its arrow at the start, acted on only after the novice's reaction time.
  EXPECT_GE(shown.firstPressAfter, HumanProfile::Novice().reactionMin);

  const Outcome perfect = PlayWithEnemyBehind(engine::AutoplayMode::Win, false);
  EXPECT_GT(perfect.heldFramesAfterStart, 30) << "the perfect player knows every enemy";
}

}  // namespace
}  // namespace coldsnap
