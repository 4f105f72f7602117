/*
 * Registers the run-long services in the project container, then resolves each one so that it
 * exists before Bind returns.
 */
#include "game/core/RunServices.hpp"

#include "engine/di/Container.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/core/RunState.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/ServiceScreens.hpp"
#include "game/services/ServiceSettings.hpp"

namespace coldsnap {

void RunServices::Bind(engine::Container& project, const std::string& dataDir, const Halvex::ServiceSettings& settings) {
  project.Bind<RunState>();
  project.Bind<engine::HapticDevice>();
  project.Bind<Halvex::ServiceScreens>();
  project.Bind<Halvex::AnalyticsService>();
  project.Bind<Halvex::AdManager>();
  // The results are dropped because these resolves are made only to create the objects.
  project.Resolve<RunState>();
  project.Resolve<engine::HapticDevice>();
  project.Resolve<Halvex::ServiceScreens>();
  // Settings go in after creation, and a service that does not resolve is skipped.
  if (auto* analytics = project.Resolve<Halvex::AnalyticsService>()) analytics->Configure(dataDir, settings);
  if (auto* ads = project.Resolve<Halvex::AdManager>()) ads->Configure(settings);
}

}  // namespace coldsnap
