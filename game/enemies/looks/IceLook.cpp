#include "game/enemies/looks/IceLook.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/looks/LookMaterials.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IceLook);

namespace coldsnap {

namespace {

// A block of ice the shape of the limb's box (square across, so it covers the box's corners too,
// with chamfered ends) and crystals bristling out of it.
std::shared_ptr<engine::Mesh> Chunk() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.SetColor(engine::Color(0.8f, 0.95f, 1.0f));
    // Four segments turned by 45°: a square of half-side r / √2 across.
    constexpr float k = 1.41421356f;
    b.SetTransform(engine::TRS({0, 0, 0}, engine::Euler(0, 45, 0), engine::Vec3(1)));
    b.Revolve({{0.0f, -0.5f}, {0.4f * k, -0.5f}, {0.5f * k, -0.4f}, {0.5f * k, 0.4f}, {0.4f * k, 0.5f}, {0.0f, 0.5f}}, 4);
    b.SetColor(engine::Color(0.88f, 0.98f, 1.0f));
    // (pitch, yaw) of each shard and its length from the centre, in units of the chunk.
    const float shards[][3] = {{90, 20, 0.95f}, {90, 200, 0.9f}, {55, 110, 0.9f}, {55, 290, 0.85f},
                               {125, 70, 0.9f}, {125, 250, 0.95f}, {15, 160, 0.85f}};
    for (const auto& sh : shards) {
      b.SetTransform(engine::TRS({0, 0, 0}, engine::Euler(sh[0], sh[1], 0), engine::Vec3(1)));
      b.Revolve({{0.0f, 0.3f}, {0.1f, 0.42f}, {0.0f, sh[2]}}, 4);
    }
    return b.Build("Ice Chunk");
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> Crystal() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.SetColor(engine::Color(0.85f, 0.97f, 1.0f));
    b.Revolve({{0.0f, -0.5f}, {0.28f, -0.05f}, {0.28f, 0.05f}, {0.0f, 0.5f}}, 6);
    b.SetTransform(engine::TRS({0, 0, 0}, engine::Euler(0, 0, 90), engine::Vec3(0.55f)));
    b.Revolve({{0.0f, -0.5f}, {0.2f, 0.0f}, {0.0f, 0.5f}}, 4);
    return b.Build("Ice Crystal");
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> Ring() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.SetColor(engine::Color(0.75f, 0.95f, 1.0f));
    constexpr int kSegments = 10;
    for (int i = 0; i < kSegments; ++i) {
      const float a = 360.0f / kSegments * static_cast<float>(i);
      b.SetTransform(engine::TRS({0, 0, 0}, engine::Euler(0, a, 0), engine::Vec3(1)));
      b.Box({0, 0, 0.45f}, {0.3f, 0.08f, 0.1f});
    }
    return b.Build("Ice Ring");
  }();
  return mesh;
}

}  // namespace

void IceLook::Describe(engine::TypeBuilder<IceLook>& type) {
  type.Field("_shape", &IceLook::_shape).Field("_surface", &IceLook::_surface);
}

float IceLook::DrawnFraction(float fraction, float surface) {
  if (fraction <= 0) return 0;
  return surface + (1 - surface) * fraction;
}

void IceLook::Awake() {
  if (BodyIce* own = GetComponent<BodyIce>()) {
    _shell = *own;
  } else if (engine::Transform* parent = GetTransform().Parent()) {
    if (BodyIce* above = parent->GetGameObject().GetComponent<BodyIce>()) {
      _shell = *above;
      _onChild = true;
    }
  }
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &GetGameObject().AddComponent<engine::MeshRenderer>();
  if (_shape == "Crystal") {
    renderer->SetMesh(Crystal());
    renderer->SetSharedMaterial(LookMaterials::Marker());
  } else if (_shape == "Ring") {
    renderer->SetMesh(Ring());
    renderer->SetSharedMaterial(LookMaterials::Marker());
  } else {
    if (_shape != "Box")
      engine::Log::Warningf("IceLook => \"{}\": unknown _shape \"{}\", using \"Box\"", GetTransform().Path(), _shape);
    renderer->SetMesh(Chunk());
    renderer->SetSharedMaterial(LookMaterials::Ice());
  }
}

void IceLook::LateUpdate() {
  BodyIce* ice = _shell.Get();
  if (!ice) return Behaviour::LateUpdate();  // not a shell: nothing to follow
  const float full = glm::length(ice->FinalScale());
  const float fraction = full > 0 ? glm::length(ice->GetTransform().LocalScale()) / full : 1.0f;
  const bool resizeCollider = _onChild && ice->IsDead && !_looseSized;
  if (fraction == _shownFraction && !resizeCollider) return;  // most frames: nothing grew
  // A shell at zero draws nothing: its renderer stays off until it grows, so the renderer does not
  // walk the many shells of a crowd that are waiting for the beam.
  if ((fraction > 0) != (_shownFraction > 0) || _shownFraction < 0)
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(fraction > 0);
  _shownFraction = fraction;
  if (_onChild) {
    // Drawn size over the shell's own scale; 1 while the shell is at zero (it draws nothing then).
    const float drawn = DrawnFraction(fraction, _surface);
    const float relative = fraction > 0 ? drawn / fraction : 1.0f;
    GetTransform().SetLocalScale(engine::Vec3(relative));
    if (resizeCollider) {
      _looseSized = true;
      if (auto* box = ice->GetComponent<engine::BoxCollider>()) box->SetSize(box->Size() * relative);
    }
  }
  const float load = engine::Clamp01(fraction);
  if (load == _shownLoad) return;
  _shownLoad = load;
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->GetMaterial().SetFloat("_Load", load);
}

}  // namespace coldsnap
