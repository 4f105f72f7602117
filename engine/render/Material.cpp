/*
 * Keeps a material's colours and floats in lists searched by name, plus a cached set of the values
 * drawing needs. SetColor and SetFloat overwrite a matching entry or add one, and mark the cache
 * stale. Resolved then rebuilds it on its next call, so repeated draws do no name lookups. The
 * getters return the caller's fallback for a name that was not set.
 */
#include "engine/render/Material.hpp"

namespace engine {

Material::Material(std::string name, Shader shader)
    : name_(std::move(name)), shader_(shader), queue_(shader == Shader::Ice ? RenderQueue::Transparent : RenderQueue::Opaque) {}

void Material::SetShader(Shader s) {
  shader_ = s;
  if (s == Shader::Ice) queue_ = RenderQueue::Transparent;
}

void Material::SetColor(const std::string& name, const Color& c) {
  resolvedStale_ = true;
  for (auto& [k, v] : colors_)
    if (k == name) {
      v = c;
      return;
    }
  colors_.emplace_back(name, c);
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
  for (const auto& [k, v] : colors_)
    if (k == name) return v;
  return fallback;
}

void Material::SetFloat(const std::string& name, float value) {
  resolvedStale_ = true;
  for (auto& [k, v] : floats_)
    if (k == name) {
      v = value;
      return;
    }
  floats_.emplace_back(name, value);
}

float Material::GetFloat(const std::string& name, float fallback) const {
  for (const auto& [k, v] : floats_)
    if (k == name) return v;
  return fallback;
}

bool Material::HasColor(const std::string& name) const {
  for (const auto& kv : colors_)
    if (kv.first == name) return true;
  return false;
}

bool Material::HasFloat(const std::string& name) const {
  for (const auto& kv : floats_)
    if (kv.first == name) return true;
  return false;
}

// Returns a reference to the one cached struct, so a later rebuild changes what an earlier caller
// still holds.
const Material::DrawValues& Material::Resolved() const {
  if (!resolvedStale_) return resolved_;
  DrawValues& v = resolved_;
  v.hasRim = HasColor("_RimColor");
  v.rim = GetColor("_RimColor");
  v.hasRimPower = HasFloat("_RimPower");
  v.rimPower = GetFloat("_RimPower");
  v.light = GetColor("_Light");
  v.load = GetFloat("_Load", 0);
  v.color = GetColor("_Color");
  // With "_Glow" at 0.5 an emission red of 0.8 becomes 0.4.
  v.emission = GetColor("_EmissionColor", Color::Black()) * GetFloat("_Glow", 1.0f);
  resolvedStale_ = false;
  return v;
}

// The copy takes the cached values and the stale flag along, which stay right because only the
// name differs.
std::shared_ptr<Material> Material::Clone(std::string name) const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = std::move(name);
  return m;
}

}  // namespace engine
