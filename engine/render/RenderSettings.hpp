#pragma once
// Scene-wide lighting, fog and sky. A service: runtime.Emplace<RenderSettings>(); the Renderer
// makes one with these defaults if none is installed.
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"

namespace engine {

enum class FogMode { Off, Linear, ExponentialSquared };

struct RenderSettings {
  // The one directional light: the direction its light travels (normalised when used).
  Vec3 sunDirection{-0.35f, -0.8f, 0.5f};
  Color sunColor = Color(1.0f, 0.96f, 0.88f);
  float sunIntensity = 0.75f;
  // Hemisphere ambient: faces pointing up get `ambientSky`, faces pointing down `ambientGround`.
  Color ambientSky = Color(0.62f, 0.68f, 0.78f);
  Color ambientGround = Color(0.42f, 0.40f, 0.40f);
  // Rim light on lit surfaces unless their material sets "_RimColor"; alpha = strength.
  Color rimColor = Color(1, 1, 1, 0.18f);
  float rimPower = 3.0f;

  FogMode fogMode = FogMode::Off;
  Color fogColor = Color(0.78f, 0.86f, 0.94f);
  float fogStartDistance = 20.0f;  // metres, linear fog
  float fogEndDistance = 150.0f;
  float fogDensity = 0.01f;        // per metre, exponential squared fog

  // The "sky material" (Shader::Sky); when null, cameras clearing to the sky use their background.
  std::shared_ptr<Material> skybox;

  // A sky material with the default gradient.
  static std::shared_ptr<Material> MakeSkyMaterial(const Color& top, const Color& horizon, const Color& bottom);
};

}  // namespace engine
