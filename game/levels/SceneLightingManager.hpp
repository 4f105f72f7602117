#pragma once
// Fog, sky and camera range of the gameplay scene, one preset for the bonus level and one for the
// others, written into the render settings and the scene camera when the level is set up. On top
// of the preset a level may pick a look (a time of day or weather: the sun's direction and colour,
// the ambient light, the sky and the fog's tint), so rooftops differ from level to level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace coldsnap {

// An authored sky: a vertical gradient.
struct SkyGradient {
  engine::Color top{0.35f, 0.62f, 0.92f, 1};
  engine::Color horizon{0.78f, 0.88f, 0.96f, 1};
  engine::Color bottom{0.60f, 0.70f, 0.80f, 1};
  static void Describe(engine::TypeBuilder<SkyGradient>& type) {
    type.Field("top", &SkyGradient::top).Field("horizon", &SkyGradient::horizon).Field("bottom", &SkyGradient::bottom);
  }
};

struct LightingPreset {
  engine::FogMode fogMode = engine::FogMode::Linear;
  bool setsDensity = false;  // otherwise the density stays as it was
  float fogDensity = 0;
  bool setsDistances = false;  // otherwise start and end stay as they were
  float fogStart = 0, fogEnd = 0;  // metres
  engine::Color fogColor;
  float cameraFarClip = 0;  // metres
  bool bonusSky = false;
};

// One look. Fog mode, density, distances and the camera range stay the preset's.
struct LightingLook {
  std::string name;
  engine::Vec3 sunDirection;  // where the light travels
  engine::Color sunColor;
  float sunIntensity = 0.75f;
  engine::Color ambientSky, ambientGround;
  SkyGradient sky;
  engine::Color fogColor;
};

class SceneLightingManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SceneLightingManager>& type);
  // The scene camera bound in the scene container (none in scenes without one).
  void Installer(engine::Camera* camera);

  void SetupScene(bool isBonusLevel);
  const LightingPreset& Applied() const { return _applied; }
  bool HasBeenSetUp() const { return _setUp; }

  static LightingPreset PresetFor(bool isBonusLevel);

  // The built-in looks: "Noon", "Morning", "LateAfternoon", "Overcast", "Dusk".
  static const std::vector<LightingLook>& Looks();
  static const LightingLook* FindLook(std::string_view name);
  // Applies a look over the preset (and again after a later SetupScene). An unknown name is logged
  // and leaves the lighting as it is; false then.
  bool ApplyLook(std::string_view name);
  const LightingLook* AppliedLook() const { return _look; }

  // Authored.
  SkyGradient _bonusLevelSkybox;
  SkyGradient _normalLevelSkybox{{0.20f, 0.36f, 0.50f, 1}, {0.23f, 0.45f, 0.55f, 1}, {0.15f, 0.25f, 0.32f, 1}};

 private:
  engine::Handle<engine::Camera> _camera;
  void WriteLook();

  LightingPreset _applied;
  bool _setUp = false;
  const LightingLook* _look = nullptr;
};

}  // namespace coldsnap
