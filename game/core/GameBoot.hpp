#pragma once
// Joins the game to the engine once per run: the ad and analytics service over the data directory,
// the resource store, the scene manager with the build list (the splash scene at index 0, the
// gameplay scene at 1), the pointer input, the run-long services in the project container, and
// the first scene.
#include <string>
#include <vector>

namespace engine {
class Runtime;
struct AppOptions;
}  // namespace engine

namespace coldsnap {

struct GameBoot {
  static const std::vector<std::string>& BuildList();
  // Needs engine::Application and engine::Preferences in the runtime. False (logged) when the game
  // cannot start.
  static bool Start(engine::Runtime& runtime, const engine::AppOptions& options);
};

}  // namespace coldsnap
