#pragma once
// The whole game booted headless at a fixed frame time, with the scripted pointer on a 540×960
// screen: taps go through input, the UI event system and the buttons, as a player's do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/core/RunState.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/UiManager.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {

class GameUiTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Boots at `level`; `prepare` may edit the stored record before the first gameplay scene.
  void Boot(int level, bool adsAvailable = true, bool adsReward = true) {
    gameplayLoads = 0;
    runtime = std::make_unique<engine::Runtime>();
    auto& app = runtime->Emplace<engine::Application>(*runtime, true, dir.Path());
    auto& prefs = runtime->Emplace<engine::Preferences>(app.PreferencesPath());
    prefs.SetInt("_levelIndex", level);
    auto& input = runtime->Emplace<engine::Input>(*runtime);
    pointer = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}));
    if (beforeStart) beforeStart(*runtime);
    runtime->SceneChangedHooks().push_back([this](engine::Scene& s) {
      if (s.Name() == "Game_Wexa") ++gameplayLoads;
    });
    engine::AppOptions options;
    options.adsAvailable = adsAvailable;
    options.adsReward = adsReward;
    ASSERT_TRUE(GameBoot::Start(*runtime, options));
    RunService<RunState>().firstLevelCompleted = firstLevelCompleted;
    RunUntil([&] { return gameplayLoads >= 1; }, 4);
    Run(0.1f);
  }
  void TearDown() override { runtime.reset(); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) runtime->Frame(kFrame);
  }
  void RunUntil(const std::function<bool()>& done, float limit) {
    for (int i = 0, n = static_cast<int>(limit / kFrame); i < n && !done(); ++i) runtime->Frame(kFrame);
  }
  // Press and release at pixel `at`.
  void TapAt(engine::Vec2 at) {
    pointer->PressAt(at);
    runtime->Frame(kFrame);
    pointer->Release();
    runtime->Frame(kFrame);
  }
  // A tap on the middle of `button` as it is on screen.
  void Tap(const engine::Button& button) {
    const auto corners = button.Rect().ScreenCorners();
    TapAt((corners[0] + corners[2]) * 0.5f);
  }
  template <class T> T* Resolve() {
    engine::Container* c = ManagerInstaller::MainContainer();
    return c ? c->Resolve<T>() : nullptr;
  }
  template <class T> T* View() {
    UiManager* ui = Resolve<UiManager>();
    return ui ? ui->GetView<T>() : nullptr;
  }
  // A service of this run (RunServices), from the project container; it goes with the runtime.
  template <class T> T& RunService() { return *runtime->Get<engine::SceneManager>().ProjectContainer().Resolve<T>(); }
  Halvex::AdManager& Ads() { return RunService<Halvex::AdManager>(); }
  engine::HapticDevice& Haptics() { return RunService<engine::HapticDevice>(); }
  UserDataManager& User() { return *Resolve<UserDataManager>(); }
  engine::Preferences& Prefs() { return *runtime->Find<engine::Preferences>(); }
  static bool Shown(const engine::Behaviour* b) { return b && b->GetGameObject().ActiveInHierarchy(); }
  // The freeze phase ends, `quick` statues shatter at once and `late` ones 6.5 s later, each through
  // the level flow's own destroy path (the first stage's stand-ins keep the level from ending).
  void ShatterAfterTheFreezePhase(int quick, int late) {
    auto* levels = Resolve<LevelManager>();
    auto* destroy = Resolve<DestroyEnemyManager>();
    ASSERT_TRUE(levels && destroy);
    Resolve<GameEvents>()->OnLevelFreezeCompleted.Invoke(*levels->GetCurrentLevel()->GetCurrentStage());
    auto shatter = [&](int n) {
      for (int i = 0; i < n; ++i) {
        auto& e = runtime->ActiveScene().CreateObject("Statue").AddComponent<CountingEnemy>();
        destroy->OnEnemyFreezed(e);
        levels->EnemyDestroyed(e);
      }
    };
    shatter(quick);
    Run(6.5f);
    shatter(late);
  }
  // The number a label shows: "+100", "x3" and "220" read 100, 3 and 220.
  static int Figure(const engine::Text& t) {
    const std::string& s = t.GetText();
    const std::size_t at = s.find_first_of("0123456789");
    return at == std::string::npos ? -1 : std::stoi(s.substr(at));
  }

  TempDir dir;
  // What the run remembers of the level before (true: it was won, the reward cards may open).
  bool firstLevelCompleted = false;
  // Runs on each new runtime before the game starts (e.g. a rendered test opens its window here).
  std::function<void(engine::Runtime&)> beforeStart;
  std::unique_ptr<engine::Runtime> runtime;
  engine::ScriptedPointerSource* pointer = nullptr;
  int gameplayLoads = 0;
  engine::LogCapture log;
};

}  // namespace coldsnap::test
