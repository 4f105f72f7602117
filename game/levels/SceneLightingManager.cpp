/*
 * Writes a level's fog, sky, sun, ambient light and camera range in two layers. SetupScene writes
 * the preset for the kind of level, puts sun and ambient back to their defaults and then calls
 * WriteLook, which lays the chosen look on top. ApplyLook keeps a pointer into the static table of
 * looks, so a look picked before or after SetupScene reaches the settings either way. Both layers
 * write to the runtime's RenderSettings object and create it if it is not there yet.
 */
#include "game/levels/SceneLightingManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SceneLightingManager);

namespace coldsnap {

void SceneLightingManager::Describe(engine::TypeBuilder<SceneLightingManager>& type) {
  type.Field("_bonusLevelSkybox", &SceneLightingManager::_bonusLevelSkybox)
      .Field("_normalLevelSkybox", &SceneLightingManager::_normalLevelSkybox);
}

void SceneLightingManager::Installer(engine::Camera* camera) { _camera = camera; }

// The two flags tell SetupScene which fog numbers to write: a preset fills only those that go with
// its fog mode, and the rest stay zero here without reaching the settings.
LightingPreset SceneLightingManager::PresetFor(bool isBonusLevel) {
  LightingPreset p;
  if (isBonusLevel) {
    p.fogMode = engine::FogMode::ExponentialSquared;
    p.setsDensity = true;
    p.fogDensity = 0.0035f;
    p.fogColor = {0.6901961f, 0.827451f, 0.8862745f, 1};  // 176, 211, 226
    // By the usual squared formula exp(-(0.0035 * 600)^2) is about 0.012, so scenery is almost
    // pure fog colour where the camera stops drawing.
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

// The table is built on the first call and never changes, so pointers to its entries stay valid;
// _look relies on that.
const std::vector<LightingLook>& SceneLightingManager::Looks() {
  // The player faces +Z: a sun travelling along -Z shines from ahead (backlit figures), along +Z
  // from behind. Colours are linear 0..1.
  static const std::vector<LightingLook> looks = {
      {"Noon", {-0.2f, -0.95f, 0.25f}, {1.0f, 0.97f, 0.92f, 1}, 0.8f, {0.64f, 0.70f, 0.80f, 1}, {0.44f, 0.42f, 0.40f, 1},
       {{0.30f, 0.58f, 0.92f, 1}, {0.76f, 0.87f, 0.96f, 1}, {0.60f, 0.70f, 0.80f, 1}}, {0.69f, 0.83f, 0.89f, 1}},
      {"Morning", {0.6f, -0.5f, 0.35f}, {1.0f, 0.90f, 0.78f, 1}, 0.72f, {0.62f, 0.66f, 0.76f, 1}, {0.45f, 0.40f, 0.38f, 1},
       {{0.38f, 0.58f, 0.85f, 1}, {0.95f, 0.85f, 0.75f, 1}, {0.70f, 0.66f, 0.68f, 1}}, {0.86f, 0.82f, 0.80f, 1}},
      {"LateAfternoon", {-0.7f, -0.4f, 0.45f}, {1.0f, 0.80f, 0.58f, 1}, 0.82f, {0.60f, 0.60f, 0.70f, 1}, {0.48f, 0.40f, 0.34f, 1},
       {{0.30f, 0.50f, 0.82f, 1}, {0.98f, 0.80f, 0.58f, 1}, {0.72f, 0.60f, 0.55f, 1}}, {0.92f, 0.78f, 0.62f, 1}},
      {"Overcast", {-0.2f, -0.9f, 0.3f}, {0.85f, 0.87f, 0.90f, 1}, 0.45f, {0.74f, 0.76f, 0.80f, 1}, {0.52f, 0.52f, 0.54f, 1},
       {{0.55f, 0.58f, 0.64f, 1}, {0.74f, 0.76f, 0.79f, 1}, {0.60f, 0.62f, 0.66f, 1}}, {0.70f, 0.72f, 0.75f, 1}},
      {"Dusk", {0.55f, -0.3f, -0.6f}, {1.0f, 0.58f, 0.42f, 1}, 0.62f, {0.44f, 0.44f, 0.64f, 1}, {0.36f, 0.30f, 0.34f, 1},
       {{0.14f, 0.16f, 0.38f, 1}, {0.95f, 0.52f, 0.40f, 1}, {0.40f, 0.30f, 0.40f, 1}}, {0.55f, 0.42f, 0.50f, 1}},
  };
  return looks;
}

// The match is exact and case-sensitive: "Dusk" is found, "dusk" and an empty name give nullptr.
const LightingLook* SceneLightingManager::FindLook(std::string_view name) {
  for (const LightingLook& look : Looks())
    if (look.name == name) return &look;
  return nullptr;
}

bool SceneLightingManager::ApplyLook(std::string_view name) {
  const LightingLook* look = FindLook(name);
  if (!look) {
    engine::Log::Warningf("SceneLightingManager => unknown look \"{}\"; the scene keeps its lighting", name);
    return false;
  }
  // Set only once the name is known, so a failed call leaves the earlier look in force for the
  // next SetupScene.
  _look = look;
  WriteLook();
  return true;
}

void SceneLightingManager::WriteLook() {
  if (!_look) return;
  engine::Runtime& runtime = GetRuntime();
  engine::RenderSettings* settings = runtime.Find<engine::RenderSettings>();
  if (!settings) settings = &runtime.Emplace<engine::RenderSettings>();
  settings->sunDirection = _look->sunDirection;
  settings->sunColor = _look->sunColor;
  settings->sunIntensity = _look->sunIntensity;
  settings->ambientSky = _look->ambientSky;
  settings->ambientGround = _look->ambientGround;
  settings->fogColor = _look->fogColor;
  settings->skybox = engine::RenderSettings::MakeSkyMaterial(_look->sky.top, _look->sky.horizon, _look->sky.bottom);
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
  // The render settings outlive the scene: the sun and ambient of an earlier level's look go back
  // to the defaults unless this scene has a look of its own.
  const engine::RenderSettings defaults;
  settings->sunDirection = defaults.sunDirection;
  settings->sunColor = defaults.sunColor;
  settings->sunIntensity = defaults.sunIntensity;
  settings->ambientSky = defaults.ambientSky;
  settings->ambientGround = defaults.ambientGround;
  // Has to come last, because a look overwrites the fog colour, sky, sun and ambient written
  // above. A bonus level with "Dusk" keeps squared fog at 0.0035 and the 600 m range, but its fog
  // colour becomes {0.55, 0.42, 0.50}. Without a look this does nothing.
  WriteLook();
}

}  // namespace coldsnap
