#pragma once
// A shader choice plus named colour and float properties. Renderers share a material until game
// code asks a renderer for its own instance (MeshRenderer::GetMaterial), which copies it under the
// name "<name> (Instance)".
//
// Properties the shaders read (others are stored for game code and ignored when drawing):
//   "_Color"          base colour, multiplied with the mesh's vertex colours (alpha: transparency)
//   "_EmissionColor"  added light, scaled by "_Glow" (default 1; a glove's glow fades it)
//   "_RimColor"       rim light colour, alpha = strength; "_RimPower" its falloff exponent
//   "_Light"          tint of the ice shader (default white)
//   "_Load"           ice growth 0..1: the ice shader thickens (more opaque, brighter rim) with it
//   "_SkyTop", "_SkyHorizon", "_SkyBottom", "_SkyExponent"   the sky shader
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class Shader {
  Lit,     // sun + ambient + rim, fog
  Unlit,   // colour only (glows, markers), fog
  Ice,     // translucent, fresnel rim, drawn in the transparent pass
  Sky,     // procedural gradient, used as RenderSettings' sky material
};

enum class RenderQueue { Opaque, Transparent };

class Material {
 public:
  explicit Material(std::string name = "Material", Shader shader = Shader::Lit);

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Shader GetShader() const { return shader_; }
  void SetShader(Shader s);
  // Ice draws transparent; other shaders are opaque unless set here (e.g. fading props).
  RenderQueue Queue() const { return queue_; }
  void SetQueue(RenderQueue q) { queue_ = q; }

  void SetColor(const std::string& name, const Color& c);
  Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name, float fallback = 0) const;
  bool HasColor(const std::string& name) const;
  bool HasFloat(const std::string& name) const;

  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& c) { SetColor("_Color", c); }

  // The properties the renderer reads, resolved once per change of the material rather than looked
  // up by name for every mesh every frame.
  struct DrawValues {
    bool hasRim = false;  // "_RimColor" set (else the render settings' rim)
    Color rim;
    bool hasRimPower = false;
    float rimPower = 0;
    Color light;          // "_Light", default white
    float load = 0;       // "_Load"
    Color color;          // "_Color", default white
    Color emission;       // "_EmissionColor" (default black) times "_Glow" (default 1)
  };
  const DrawValues& Resolved() const;

  // A copy with every property; the copy's name is `name`.
  std::shared_ptr<Material> Clone(std::string name) const;

 private:
  std::string name_;
  Shader shader_;
  RenderQueue queue_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  mutable DrawValues resolved_;
  mutable bool resolvedStale_ = true;
};

}  // namespace engine
