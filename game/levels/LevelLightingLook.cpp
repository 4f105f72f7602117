/*
 * Passes the authored look to the scene's lighting manager when the level starts. Installer must
 * have stored the manager by then; with an empty look or no manager, Start leaves the lighting as
 * it is.
 */
#include "game/levels/LevelLightingLook.hpp"

#include "engine/assets/Reflect.hpp"
#include "game/levels/SceneLightingManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelLightingLook);

namespace coldsnap {

void LevelLightingLook::Describe(engine::TypeBuilder<LevelLightingLook>& type) {
  type.Field("_look", &LevelLightingLook::_look);
}

void LevelLightingLook::Installer(SceneLightingManager* sceneLightingManager) {
  _sceneLightingManager = engine::Handle<SceneLightingManager>(sceneLightingManager);
}

void LevelLightingLook::Start() {
  if (_look.empty()) return;
  if (SceneLightingManager* lighting = _sceneLightingManager.Get()) lighting->ApplyLook(_look);
}

}  // namespace coldsnap
