/*
 * Builds the prop's look in one pass at Awake: the scenery layer first, then the mesh, the
 * material and the renderer. Describe binds the authored fields by name, and Awake is the one
 * place here that reads them, so a field changed after waking does not alter the look.
 */
#include "game/enemies/PropLook.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/Debris.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(PropLook);

void PropLook::Describe(engine::TypeBuilder<PropLook>& type) {
  type.Field("shape", &PropLook::shape)
      .Field("color", &PropLook::color)
      .Field("emission", &PropLook::emission)
      .Field("shader", &PropLook::shader)
      .Field("material", &PropLook::material)
      .Field("solid", &PropLook::solid);
}

void PropLook::Awake() {
  if (solid) {
    GetGameObject().SetLayer(debris::kSceneryLayer);
    // The primitive's bounds (a unit box; a cylinder or cone within it): enough for debris to rest on.
    if (GetRuntime().Drawn() && !GetComponent<engine::Collider>()) GetGameObject().AddComponent<engine::BoxCollider>();
  }
  std::shared_ptr<engine::Mesh> mesh;
  switch (shape) {
    case PropShape::Sphere: mesh = engine::Primitives::Sphere(); break;
    case PropShape::Cylinder: mesh = engine::Primitives::Cylinder(); break;
    case PropShape::Capsule: mesh = engine::Primitives::Capsule(); break;
    case PropShape::Cone: mesh = engine::Primitives::Cone(); break;
    // Box shares the default branch, so an authored number outside the enum, such as 7, still
    // gives a mesh.
    case PropShape::Box:
    default: mesh = engine::Primitives::Box(); break;
  }
  auto m = std::make_shared<engine::Material>(material, shader);
  m->SetMainColor(color);
  // Black, the default, leaves the material's emission colour unset; one channel above zero is
  // enough to set it.
  if (emission.r > 0 || emission.g > 0 || emission.b > 0) m->SetColor("_EmissionColor", emission);
  // A renderer already on the object is reused and its mesh and material replaced.
  if (auto* r = GetComponent<engine::MeshRenderer>()) {
    r->SetMesh(mesh);
    r->SetSharedMaterial(m);
  } else {
    GetGameObject().AddComponent<engine::MeshRenderer>(mesh, m);
  }
}

}  // namespace coldsnap
