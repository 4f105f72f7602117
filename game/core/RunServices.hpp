#pragma once
// The services that live for one run of the app, owned by the run's project container: the ad
// service, the analytics service, the service's overlay screens, the haptics device and the run
// state (the first-level flag). Bind creates them at once, so the static ways in (AdManager::
// Instance(), Analytics, Haptics, LevelManager::FirstLevelCompleted) reach them from then on, and
// they go with the container. The game's boot, the level check and the tests' fixtures all build
// them here, so every run starts from the same clean state.
#include <string>

namespace engine {
class Container;
}

namespace Halvex {
struct ServiceSettings;
}

namespace coldsnap {

struct RunServices {
  // Binds and creates them in `project`; analytics writes into `dataDir` (empty: nothing written)
  // and both services take `settings`. Ads end as the settings say (headless presenter); a window
  // installs its own presenter afterwards.
  static void Bind(engine::Container& project, const std::string& dataDir, const Halvex::ServiceSettings& settings);
};

}  // namespace coldsnap
