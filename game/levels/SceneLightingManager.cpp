#include "game/levels/SceneLightingManager.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SceneLightingManager);

namespace coldsnap {

void SceneLightingManager::Describe(engine::TypeBuilder<SceneLightingManager>& type) {
  type.Field("_bonusLevelSkybox", &SceneLightingManager::_bonusLevelSkybox)
      .Field("_normalLevelSkybox", &SceneLightingManager::_normalLevelSkybox);
}

void SceneLightingManager::Installer(engine::Camera* camera) { _camera = camera; }

LightingPreset SceneLightingManager::PresetFor(bool isBonusLevel) {
  LightingPreset p;
  if (isBonusLevel) {
    p.fogMode = engine::FogMode::ExponentialSquared;
    p.setsDensity = true;
    p.fogDensity = 0.0035f;
    p.fogColor = {0.6901961f, 0.827451f, 0.8862745f, 1};  // 176, 211, 226
    p.cameraFarClip = 600;
    p.bonusSky = true;
  } else {
    p.fogMode = engine::FogMode::Linear;
    p.setsDistances = true;
    p.fogStart = 30;
    p.fogEnd = 120;
    p.fogColor = {0.2313726f, 0.454902f, 0.5490196f, 1};  // 59, 116, 140
    p.cameraFarClip = 300;
  }
  return p;
}

void SceneLightingManager::SetupScene(bool isBonusLevel) {
  _applied = PresetFor(isBonusLevel);
  _setUp = true;
  engine::Runtime& runtime = GetRuntime();
  engine::RenderSettings* settings = runtime.Find<engine::RenderSettings>();
  if (!settings) settings = &runtime.Emplace<engine::RenderSettings>();
  settings->fogMode = _applied.fogMode;
  if (_applied.setsDensity) settings->fogDensity = _applied.fogDensity;
  if (_applied.setsDistances) {
    settings->fogStartDistance = _applied.fogStart;
    settings->fogEndDistance = _applied.fogEnd;
  }
  settings->fogColor = _applied.fogColor;
  const SkyGradient& sky = _applied.bonusSky ? _bonusLevelSkybox : _normalLevelSkybox;
  settings->skybox = engine::RenderSettings::MakeSkyMaterial(sky.top, sky.horizon, sky.bottom);
  if (_camera) _camera->SetFarClipPlane(_applied.cameraFarClip);
}

}  // namespace coldsnap
