#include "game/core/GameBoot.hpp"

#include <cstdio>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/autoplay/AimReport.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/RunServices.hpp"
#include "game/levels/LevelChecker.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/DebugOptions.hpp"
#include "game/services/ServiceScreens.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/ui/AdOverlayPresenter.hpp"

namespace coldsnap {

const std::vector<std::string>& GameBoot::BuildList() {
  static const std::vector<std::string> list{"Splash", "Game_Wexa"};
  return list;
}

bool GameBoot::Start(engine::Runtime& runtime, const engine::AppOptions& options) {
  auto* application = runtime.Find<engine::Application>();
  auto* preferences = runtime.Find<engine::Preferences>();
  if (!application || !preferences) {
    engine::Log::Error("GameBoot => the runtime has no application or preferences service");
    return false;
  }
  Halvex::ServiceSettings settings = Halvex::ServiceSettings::Load(application->DataDir());
  settings.ApplyAdFlags(options.adsAvailable, options.adsReward);
  if (options.checkLevels) {
    // Every level in a scene of its own, under the data directory; the run ends with the verdict.
    LevelChecker checker(application->DataDir() + "/check-levels");
    checker.services = settings;
    checker.ConfigureFromEnvironment();
    const int failed = checker.CheckAll(
        [](const std::string& line) {
          std::fputs((line + "\n").c_str(), stdout);
          std::fflush(stdout);
        },
        options.checkLevelNumbers);
    application->Quit(failed ? 1 : 0);
    return true;
  }

  // The pointer (a window installs its own source; headless, the scripted one stands in) and the UI
  // event system: taps reach the menus through the same path everywhere.
  if (!runtime.Find<engine::Input>()) runtime.Emplace<engine::Input>(runtime);
  if (!runtime.Find<engine::UiSystem>()) runtime.Emplace<engine::UiSystem>(runtime);
  if (options.autoplay != engine::AutoplayMode::Off) {
    // It takes the pointer over, so it plays through the same input path a person's finger uses.
    AutoplayPlayer::Mode mode = AutoplayPlayer::Mode::Win;
    if (options.autoplay == engine::AutoplayMode::Idle) mode = AutoplayPlayer::Mode::Idle;
    if (options.autoplay == engine::AutoplayMode::Human) mode = AutoplayPlayer::Mode::Human;
    if (options.autoplay == engine::AutoplayMode::Novice) mode = AutoplayPlayer::Mode::Novice;
    runtime.Emplace<AutoplayPlayer>(runtime, mode, options.seed);
  }
  auto& assets = runtime.Emplace<engine::Assets>();
  auto& scenes = runtime.Emplace<engine::SceneManager>(runtime, assets, BuildList());
  engine::Container& project = scenes.ProjectContainer();
  project.BindInstance(*preferences);
  project.BindInstance(*application);
  // The ad and analytics service, the haptics and the run's state live in the project container.
  RunServices::Bind(project, application->DataDir(), settings);
  // A window shows advertisements on a full-screen overlay; headless they end as the settings say.
  if (!application->Headless()) Halvex::AdManager::Instance().Configure(settings, std::make_unique<AdOverlayPresenter>(runtime));
  if (options.reportAim) runtime.Emplace<AimReport>(runtime);
  // The tester's options and the service's screens in the developer overlay (F1), where a window has one.
  if (auto* overlay = runtime.Find<engine::DebugOverlay>()) {
    overlay->Register(DebugOptions::Current().Panel());
    overlay->Register(Halvex::ServiceScreens::Instance().ABTestPanel());
    overlay->Register(Halvex::ServiceScreens::Instance().MediationScreen());
  }
  if (auto loaded = scenes.LoadScene(0); !loaded) {
    engine::Log::Errorf("GameBoot => the splash scene did not load: {}", loaded.Error());
    return false;
  }
  return true;
}

}  // namespace coldsnap
