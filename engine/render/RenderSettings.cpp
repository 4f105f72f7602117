/*
 * Packs the gradient colours and exponent into a Sky material, under the property names
 * Renderer::DrawSky reads back.
 */
#include "engine/render/RenderSettings.hpp"

namespace engine {

std::shared_ptr<Material> RenderSettings::MakeSkyMaterial(const Color& top, const Color& horizon, const Color& bottom) {
  auto m = std::make_shared<Material>("Sky", Shader::Sky);
  m->SetColor("_SkyTop", top);
  m->SetColor("_SkyHorizon", horizon);
  m->SetColor("_SkyBottom", bottom);
  m->SetFloat("_SkyExponent", 0.6f);
  return m;
}

}  // namespace engine
