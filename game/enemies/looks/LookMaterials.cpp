/*
 * Creates the materials the enemy looks share. Each one is built on its first request and kept for
 * the rest of the run; callers get the same object, so a property changed on it shows on whatever
 * draws with it.
 */
#include "game/enemies/looks/LookMaterials.hpp"

#include "engine/render/Material.hpp"

namespace coldsnap {

const std::shared_ptr<engine::Material>& LookMaterials::Body() {
  static const auto m = [] {
    auto mat = std::make_shared<engine::Material>("EnemyBody", engine::Shader::Lit);
    mat->SetColor("_RimColor", engine::Color(1, 1, 1, 0.25f));
    mat->SetFloat("_RimPower", 3);
    return mat;
  }();
  return m;
}

const std::shared_ptr<engine::Material>& LookMaterials::Ice() {
  static const auto m = [] {
    auto mat = std::make_shared<engine::Material>("Ice", engine::Shader::Ice);
    mat->SetMainColor(engine::Color(0.72f, 0.93f, 1.0f, 0.5f));
    mat->SetColor("_Light", engine::Color::White());
    mat->SetColor("_RimColor", engine::Color(0.85f, 1.0f, 1.0f, 1.0f));
    mat->SetFloat("_RimPower", 2.2f);
    // IceLook moves this from 0 towards 1 as a shell grows.
    mat->SetFloat("_Load", 0);
    return mat;
  }();
  return m;
}

const std::shared_ptr<engine::Material>& LookMaterials::Marker() {
  static const auto m = [] {
    // Same shader as the shells but a separate material, more opaque with alpha 0.7 against 0.5.
    auto mat = std::make_shared<engine::Material>("FrozenProgress", engine::Shader::Ice);
    mat->SetMainColor(engine::Color(0.6f, 0.9f, 1.0f, 0.7f));
    mat->SetColor("_Light", engine::Color::White());
    mat->SetColor("_RimColor", engine::Color(1, 1, 1, 1));
    mat->SetFloat("_RimPower", 1.5f);
    mat->SetFloat("_Load", 0);
    return mat;
  }();
  return m;
}

}  // namespace coldsnap
