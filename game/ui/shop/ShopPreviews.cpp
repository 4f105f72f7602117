// The shop's small preview behaviours: the turning ice crystal, the beam line and the fire shot.
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/ui/shop/ShopFireVFX.hpp"
#include "game/ui/shop/ShopIcePreview.hpp"
#include "game/ui/shop/ShopLaserPreview.hpp"

// Each behaviour here drives itself once its object is in the scene. The crystal turns every
// frame, and the beam line copies its visibility and end point from the crystal it targets. A fire
// shot launches in Start, which also places a silent impact effect where a ray ahead lands;
// FixedUpdate then looks for contact, plays that impact and ends the shot. Both paths finish in
// Remove, so a shot that strikes nothing still expires.
ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopIcePreview);
ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopLaserPreview);
ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopFireVFX);

namespace coldsnap {

namespace {
// Covers the whole subtree, because the stage's camera draws a single layer and a child left on
// another would not show.
void SetLayerDeep(engine::Transform& t, int layer) {
  t.GetGameObject().SetLayer(layer);
  for (engine::Transform* c : t.Children()) SetLayerDeep(*c, layer);
}
}  // namespace

void ShopIcePreview::Update() {
  engine::Transform& t = GetTransform();
  // Multiplying on the right turns the crystal about its own up axis, and the delta time keeps the
  // speed independent of frame rate.
  t.SetLocalRotation(t.LocalRotation() * engine::AngleAxis(_rotationSpeed * GetTime().DeltaTime(), engine::axis::kUp));
}

void ShopLaserPreview::Update() {
  engine::LineRenderer* line = _lineRenderer.Get();
  engine::Transform* target = _targetTransform.Get();
  if (!line || !target) return;
  const bool shown = target->GetGameObject().ActiveInHierarchy();
  // Must come before the early return below, or the beam would stay lit after its crystal is
  // hidden.
  if (engine::GameObject* look = _beamLook.Get(); look && look->ActiveSelf() != shown) look->SetActive(shown);
  if (!shown) return;
  line->SetPositionCount(2);
  line->SetPosition(0, GetTransform().Position());
  line->SetPosition(1, target->Position());
}

void ShopFireVFX::Describe(engine::TypeBuilder<ShopFireVFX>& type) {
  type.Field("_impactEffectPrefab", &ShopFireVFX::_impactEffectPrefab)
      .Field("_projectileEffectPrefab", &ShopFireVFX::_projectileEffectPrefab)
      .Field("_bulletSpeed", &ShopFireVFX::_bulletSpeed);
}

void ShopFireVFX::Start() {
  _rigidbody = engine::Handle<engine::Rigidbody>(GetGameObject().GetComponent<engine::Rigidbody>());
  GetGameObject().SetActive(true);
  engine::Scene& scene = GetScene();
  engine::Transform& self = GetTransform();
  if (_projectileEffectPrefab) {
    // Parented to the shot, so the effect travels with it; FixedUpdate casts from the effect's
    // position.
    engine::GameObject& g = _projectileEffectPrefab->Spawn(scene, self.Position(), self.Rotation(), &self);
    SetLayerDeep(g.GetTransform(), GetGameObject().Layer());
    _projectileObject = engine::Handle<engine::ParticleSystem>(g.GetComponentInChildren<engine::ParticleSystem>(true));
  }
  if (engine::Rigidbody* body = _rigidbody.Get()) body->AddForce(glm::normalize(self.Forward()) * kPush);
  if (engine::ParticleSystem* p = _projectileObject.Get()) {
    scene.Destroy(p->GetGameObject(), kLifetime);
    for (engine::ParticleSystem* ps : p->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
  }
  // If this ray misses, no impact exists yet and FixedUpdate spawns one at its own hit point.
  auto hit = engine::PhysicsWorld::Of(GetRuntime()).Raycast(self.Position(), glm::normalize(self.Forward()), kRayLength);
  if (hit)
    if (engine::ParticleSystem* impact = SpawnImpact(hit->point, hit->normal))
      for (engine::ParticleSystem* ps : impact->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(true);
  Remove(kLifetime);
}

engine::ParticleSystem* ShopFireVFX::SpawnImpact(const engine::Vec3& point, const engine::Vec3& normal) {
  if (!_impactEffectPrefab) return nullptr;
  // Turns the effect's up axis onto the surface normal: a normal of (-1, 0, 0) makes it point
  // left. With no parent, it can outlive the shot.
  engine::GameObject& g =
      _impactEffectPrefab->Spawn(GetScene(), point, engine::FromToRotation(engine::axis::kUp, normal), nullptr);
  SetLayerDeep(g.GetTransform(), GetGameObject().Layer());
  engine::ParticleSystem* ps = g.GetComponentInChildren<engine::ParticleSystem>(true);
  _impactObject = engine::Handle<engine::ParticleSystem>(ps);
  return ps;
}

void ShopFireVFX::FixedUpdate() {
  engine::ParticleSystem* projectile = _projectileObject.Get();
  // Without a projectile effect there is no contact test, and the shot ends only by its timer.
  if (!projectile || _hit) return;
  engine::Transform& p = projectile->GetTransform();
  auto hit = engine::PhysicsWorld::Of(GetRuntime()).SphereCast(p.Position(), kCastRadius, glm::normalize(p.Forward()), kCastLength);
  if (!hit) return;
  _hit = true;  // one impact per shot
  engine::ParticleSystem* impact = _impactObject.Get();
  if (!impact) impact = SpawnImpact(hit->point, hit->normal);
  if (impact)
    for (engine::ParticleSystem* ps : impact->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
  Remove(0);
}

void ShopFireVFX::Remove(float delay) {
  engine::Scene& scene = GetScene();
  if (engine::ParticleSystem* p = _projectileObject.Get()) scene.Destroy(p->GetGameObject(), delay);
  // The impact outlasts the shot by kImpactLinger, even after Remove(0), so its particles have
  // time to show.
  if (engine::ParticleSystem* i = _impactObject.Get()) scene.Destroy(i->GetGameObject(), delay + kImpactLinger);
  scene.Destroy(GetGameObject(), delay);
}

}  // namespace coldsnap
