#include "game/levels/SceneLightingManager.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SceneLightingManager);

namespace coldsnap {

void SceneLightingManager::Describe(engine::TypeBuilder<SceneLightingManager>& type) {
  type.Field("_bonusLevelSkybox", &SceneLightingManager::_bonusLevelSkybox)
      .Field("_normalLevelSkybox", &SceneLightingManager::_normalLevelSkybox);
}

LightingPreset SceneLightingManager::PresetFor(bool isBonusLevel, const std::string& bonusSkybox,
                                               const std::string& normalSkybox) {
  LightingPreset p;
  if (isBonusLevel) {
    p.fogMode = FogMode::ExponentialSquared;
    p.setsDensity = true;
    p.fogDensity = 0.0035f;
    p.fogColor = {0.6901961f, 0.827451f, 0.8862745f, 1};  // 176, 211, 226
    p.cameraFarClip = 600;
    p.skybox = bonusSkybox;
  } else {
    p.fogMode = FogMode::Linear;
    p.setsDistances = true;
    p.fogStart = 30;
    p.fogEnd = 120;
    p.fogColor = {0.2313726f, 0.454902f, 0.5490196f, 1};  // 59, 116, 140
    p.cameraFarClip = 300;
    p.skybox = normalSkybox;
  }
  return p;
}

void SceneLightingManager::SetupScene(bool isBonusLevel) {
  _applied = PresetFor(isBonusLevel, _bonusLevelSkybox, _normalLevelSkybox);
  _setUp = true;
}

}  // namespace coldsnap
