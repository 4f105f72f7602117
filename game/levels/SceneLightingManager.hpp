#pragma once
// Fog, sky and camera range of the gameplay scene, one preset for the bonus level and one for the
// others. The preset is kept here and pushed to the render settings and the scene camera once the
// render module offers them.
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct LightingPreset {
  FogMode fogMode = FogMode::Linear;
  bool setsDensity = false;
  float fogDensity = 0;
  bool setsDistances = false;
  float fogStart = 0, fogEnd = 0;  // metres
  engine::Color fogColor;
  float cameraFarClip = 0;  // metres
  std::string skybox;       // resource path of the sky material
};

class SceneLightingManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SceneLightingManager>& type);
  void SetupScene(bool isBonusLevel);
  const LightingPreset& Applied() const { return _applied; }
  bool HasBeenSetUp() const { return _setUp; }

  static LightingPreset PresetFor(bool isBonusLevel, const std::string& bonusSkybox, const std::string& normalSkybox);

  // Authored.
  std::string _bonusLevelSkybox;
  std::string _normalLevelSkybox;

 private:
  LightingPreset _applied;
  bool _setUp = false;
};

}  // namespace coldsnap
