#include "game/levels/LevelLightingLook.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/Scene.hpp"
#include "game/levels/SceneLightingManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelLightingLook);

namespace coldsnap {

void LevelLightingLook::Describe(engine::TypeBuilder<LevelLightingLook>& type) {
  type.Field("_look", &LevelLightingLook::_look);
}

void LevelLightingLook::Start() {
  if (_look.empty()) return;
  // A level spawned outside a gameplay scene (a preview, a test) has no lighting manager: nothing to do.
  if (SceneLightingManager* lighting = GetScene().FindFirst<SceneLightingManager>(true)) lighting->ApplyLook(_look);
}

}  // namespace coldsnap
