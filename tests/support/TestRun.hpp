#pragma once
// One run of the game as a test sees it: the project container with the run's services built by
// the same RunServices::Bind the game's boot calls (the ad service, analytics, the haptics
// device, the service screens, the run state). The static ways in (AdManager::Instance(),
// Analytics, Haptics, LevelManager::FirstLevelCompleted) reach these while the object lives; they
// go with it, so nothing a test does leaks into the next and no test resets them by hand.
//
//   test::TestRun run(dir.Path());            // analytics written into dir ("" : nothing written)
//   run.Ads().Configure(settings);            // this run's ads, when a test needs other settings
//   EXPECT_EQ(run.Haptics().PulseCount(engine::HapticPulse::Light), 1);
#include <string>

#include "engine/di/Container.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/core/RunServices.hpp"
#include "game/core/RunState.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/ServiceScreens.hpp"
#include "game/services/ServiceSettings.hpp"

namespace coldsnap::test {

class TestRun {
 public:
  explicit TestRun(const std::string& dataDir = "", const Halvex::ServiceSettings& settings = {}) {
    RunServices::Bind(project, dataDir, settings);
  }
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  Halvex::AdManager& Ads() { return *project.Resolve<Halvex::AdManager>(); }
  Halvex::AnalyticsService& Analytics() { return *project.Resolve<Halvex::AnalyticsService>(); }
  Halvex::ServiceScreens& Screens() { return *project.Resolve<Halvex::ServiceScreens>(); }
  engine::HapticDevice& Haptics() { return *project.Resolve<engine::HapticDevice>(); }
  RunState& State() { return *project.Resolve<RunState>(); }

  engine::Container project;
};

}  // namespace coldsnap::test
