/*
 * Builds an object's mesh and material in code from a few authored fields. Awake does all the
 * work, so a field changed after it has run does not alter the look.
 */
#include "game/player/attack/AttackLook.hpp"

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::AttackLook);

namespace coldsnap {

void AttackLook::Describe(engine::TypeBuilder<AttackLook>& type) {
  type.Field("shape", &AttackLook::shape)
      .Field("shader", &AttackLook::shader)
      .Field("materialName", &AttackLook::materialName)
      .Field("color", &AttackLook::color)
      .Field("emission", &AttackLook::emission)
      .Field("transparent", &AttackLook::transparent);
}

void AttackLook::Awake() {
  std::shared_ptr<engine::Mesh> mesh;
  switch (shape) {
    case 1: mesh = engine::Primitives::Sphere(); break;
    case 2: mesh = engine::Primitives::Cone(); break;
    case 3: mesh = engine::Primitives::Capsule(); break;
    // Box also serves a shape number outside 1 to 3, so an odd value still gives a mesh.
    default: mesh = engine::Primitives::Box(); break;
  }
  // A number other than 0 and 2 comes out unlit.
  const engine::Shader s = shader == 0 ? engine::Shader::Lit : shader == 2 ? engine::Shader::Ice : engine::Shader::Unlit;
  // Each object gets a material of its own, so its colours do not touch another's. A renderer
  // already present has its mesh and material replaced.
  auto material = std::make_shared<engine::Material>(materialName, s);
  material->SetMainColor(color);
  material->SetColor("_EmissionColor", emission);
  if (transparent) material->SetQueue(engine::RenderQueue::Transparent);
  engine::MeshRenderer* r = GetGameObject().GetComponent<engine::MeshRenderer>();
  if (!r) r = &GetGameObject().AddComponent<engine::MeshRenderer>();
  r->SetMesh(std::move(mesh));
  r->SetSharedMaterial(std::move(material));
}

}  // namespace coldsnap
