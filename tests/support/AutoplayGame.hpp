#pragma once
// The whole game booted headless as `coldsnap --headless --autoplay win` boots it: a runtime with
// the application and the preferences over a fresh data directory, GameBoot, and the built-in
// player on the pointer. Frames run at 1/60 s. The log is captured from before the boot.
//
//   AutoplayGame game(2);                           // starts at level index 2
//   game.RunUntil([&] { return game.LevelIndex() >= 4; }, 240);
//   EXPECT_EQ(game.Player().LevelsLost(), 0);
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/levels/LevelManager.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap::test {

class AutoplayGame {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // `levelIndex` < 0: whatever a fresh record starts at.
  // `adjust` changes the command-line options before the boot (e.g. no advertisements).
  explicit AutoplayGame(int levelIndex = -1, engine::AutoplayMode mode = engine::AutoplayMode::Win,
                        const std::function<void(engine::AppOptions&)>& adjust = {}) {
    app = &runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    prefs = &runtime.Emplace<engine::Preferences>(app->PreferencesPath());
    if (levelIndex >= 0) prefs->SetInt(LevelManager::kLevelIndexKey, levelIndex);
    engine::AppOptions options;
    options.autoplay = mode;
    if (adjust) adjust(options);
    booted = GameBoot::Start(runtime, options);
    EXPECT_TRUE(booted) << "the game did not boot";
    player = runtime.Find<AutoplayPlayer>();
    EXPECT_NE(player, nullptr);
  }

  // Frames until `done` or `limitSeconds` of game time; `each` runs after every frame.
  void RunUntil(const std::function<bool()>& done, float limitSeconds, const std::function<void()>& each = {}) {
    for (int i = 0, n = static_cast<int>(limitSeconds / kFrame + 0.5f); i < n && !done(); ++i) {
      runtime.Frame(kFrame);
      if (each) each();
    }
  }
  int LevelIndex() const { return prefs->GetInt(LevelManager::kLevelIndexKey, 0); }
  // A binding of the running gameplay scene, or null between scenes.
  template <class T> T* Resolve() {
    engine::Container* c = ManagerInstaller::MainContainer();
    return c ? c->Resolve<T>() : nullptr;
  }

  TempDir dir;
  engine::LogCapture log;
  engine::Runtime runtime;
  engine::Application* app = nullptr;
  engine::Preferences* prefs = nullptr;
  AutoplayPlayer* player = nullptr;
  bool booted = false;
};

}  // namespace coldsnap::test
