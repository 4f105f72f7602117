/*
 * Flies a bullet and delivers its hits late, in step with its flight. Initialize resolves the
 * layer mask and readies the muzzle effect, and must come before Fire, which places the bullet,
 * starts its effects and books its end. Update then moves the bullet and looks ahead from the new
 * position; what it sees is scheduled as a copied hit, and ApplyCollision later strikes the target
 * and ends the bullet. _collidedTransforms, shared by the look-ahead, inside and debris checks,
 * keeps a collider from being scheduled twice.
 */
#include "game/player/attack/FireBulletBase.hpp"

#include <algorithm>

#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/Damageable.hpp"
#include "game/enemies/Debris.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/attack/LayerNames.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FireBulletBase);

namespace coldsnap {

namespace {
constexpr float kBonusSpeedFactor = 3.0f;

// Returns the particle system found in the spawned object, or null. Callers keep only that system,
// so a spawn without one has to be destroyed here, while it can still be reached.
engine::ParticleSystem* SpawnEffect(const engine::Template* prefab, engine::Scene& scene, engine::Transform* parent) {
  if (!prefab) return nullptr;
  engine::GameObject& g = prefab->Spawn(scene, parent);
  engine::ParticleSystem* ps = g.GetComponentInChildren<engine::ParticleSystem>(true);
  if (!ps) scene.Destroy(g);  // an effect template without particles shows nothing: drop it
  return ps;
}
}  // namespace

void FireBulletBase::Describe(engine::TypeBuilder<FireBulletBase>& type) {
  type.Field("_impactEffectPrefab", &FireBulletBase::_impactEffectPrefab)
      .Field("_projectileEffectPrefab", &FireBulletBase::_projectileEffectPrefab)
      .Field("_muzzleEffectPrefab", &FireBulletBase::_muzzleEffectPrefab)
      .Field("_sphereCastLayerMask", &FireBulletBase::_sphereCastLayerMask)
      .Field("_bulletSpeed", &FireBulletBase::_bulletSpeed);
}

// Without a container both collaborators are null, which the other overload accepts: the bullet
// then keeps its authored speed.
void FireBulletBase::Initialize() {
  engine::Container* c = ManagerInstaller::MainContainer();
  Initialize(c ? c->Resolve<LevelManager>() : nullptr, c ? c->Resolve<GameEvents>() : nullptr);
}

void FireBulletBase::Initialize(LevelManager* levelManager, GameEvents* gameEvents) {
  _levelManager = levelManager;
  _gameEvents = gameEvents;
  _collidedTransforms.clear();
  _mask = MaskOfLayers(_sphereCastLayerMask);
  // The flash is spawned without a parent and stopped, so it does not fly along with the bullet;
  // Fire places and plays it.
  if (!_muzzleObject && _muzzleEffectPrefab) {
    if (engine::ParticleSystem* m = SpawnEffect(_muzzleEffectPrefab, GetScene(), nullptr)) {
      m->Stop(true);
      _muzzleObject = engine::Handle<engine::ParticleSystem>(m);
    }
  }
  // In a bonus level an authored 30 m/s becomes 90; with no current level the speed stays as it
  // is.
  const Level* level = _levelManager ? _levelManager->GetCurrentLevel() : nullptr;
  // Once per bullet: a second Initialize would compound the factor.
  if (level && level->IsBonusLevel() && !_initialized) _bulletSpeed *= kBonusSpeedFactor;
  _initialized = true;
}

void FireBulletBase::Fire(engine::Transform& spawnPoint) {
  // The projectile effect marks a bullet in flight, both here and in Update.
  if (_projectileObject) return;
  GetGameObject().SetActive(true);
  if (engine::ParticleSystem* p = SpawnEffect(_projectileEffectPrefab, GetScene(), &GetTransform())) {
    p->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    p->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f));
    _projectileObject = engine::Handle<engine::ParticleSystem>(p);
  }
  GetTransform().SetPosition(spawnPoint.Position());
  GetTransform().SetRotation(spawnPoint.Rotation());
  if (engine::ParticleSystem* m = _muzzleObject.Get()) {
    m->GetTransform().SetPosition(spawnPoint.Position());
    m->GetTransform().SetRotation(spawnPoint.Rotation());
    m->Play();
  }
  if (engine::ParticleSystem* p = _projectileObject.Get()) p->Play();
  // Books the end at once, so a bullet that meets nothing is still removed; a hit before then
  // calls EndBullet again with no delay.
  EndBullet(kLifetime);
}

void FireBulletBase::Update() {
  if (!_projectileObject) return;
  BulletMovement();
  CheckCollision();
}

void FireBulletBase::BulletMovement() {
  engine::Transform& t = GetTransform();
  // Scaling by frame time keeps the speed independent of the frame rate: 30 m/s over 0.02 s moves
  // 0.6 m.
  t.SetPosition(t.Position() + glm::normalize(t.Forward()) * _bulletSpeed * GetTime().DeltaTime());
}

void FireBulletBase::CheckCollision() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 origin = t.Position();
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetRuntime());
  std::optional<engine::RaycastHit> hit = physics.Raycast(origin, glm::normalize(t.Forward()), kLookAhead, _mask);
  // A ray does not meet what it starts in: a statue frozen at arm's length has the glove inside its
  // ice, and is struck where the bullet is.
  if (!hit) hit = InsideHit(physics, origin, t.Forward());
  // Debris behind the struck surface must not move, so the search stops at the hit distance, or at
  // the full 15 m when nothing was hit.
  if (GetRuntime().Drawn()) NudgeDebris(physics, origin, t.Forward(), hit ? hit->distance : kLookAhead);
  if (!hit) return;
  engine::Collider* collider = hit->collider.Get();
  if (!collider) return;
  engine::Transform& colliderTransform = collider->GetTransform();
  // The wait is measured to the collider's origin, not to the contact point: an origin 12 m off at
  // 30 m/s gives 0.4 s. A speed of zero or less gives no wait, which also avoids a division by
  // zero.
  const float distance = engine::Distance(origin, colliderTransform.Position());
  const engine::HandleId id = colliderTransform.GetHandleId();
  // The same collider is met again on the following frames while the bullet nears it; only the
  // first sighting counts.
  if (std::find(_collidedTransforms.begin(), _collidedTransforms.end(), id) != _collidedTransforms.end()) return;
  _collidedTransforms.push_back(id);
  const float delay = _bulletSpeed > 0 ? distance / _bulletSpeed : 0.0f;
  // Not owned by the bullet: a hit scheduled before the bullet ended still lands.
  GetRuntime().GetScheduler().Invoke(delay, [bullet = engine::Handle<FireBulletBase>(this), h = *hit] { ApplyCollision(bullet, h); });
}

void FireBulletBase::NudgeDebris(engine::PhysicsWorld& physics, const engine::Vec3& origin, const engine::Vec3& forward,
                                 float before) {
  static const engine::LayerMask debrisOnly = engine::LayerMask::Layer(debris::kLayer);
  const std::optional<engine::RaycastHit> hit = physics.Raycast(origin, glm::normalize(forward), before, debrisOnly);
  engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
  if (!collider) return;
  const engine::HandleId id = collider->GetTransform().GetHandleId();
  if (std::find(_collidedTransforms.begin(), _collidedTransforms.end(), id) != _collidedTransforms.end()) return;
  _collidedTransforms.push_back(id);
  const float delay = _bulletSpeed > 0 ? hit->distance / _bulletSpeed : 0.0f;
  // Only the hit is captured, so the push needs no living bullet, and a piece that is gone by then
  // is skipped.
  GetRuntime().GetScheduler().Invoke(delay, [h = *hit] {
    engine::Transform* target = h.transform.Get();
    if (Damageable* d = target ? target->GetGameObject().GetComponentInParent<Damageable>() : nullptr) d->Hit(h.point);
  });
}

std::optional<engine::RaycastHit> FireBulletBase::InsideHit(engine::PhysicsWorld& physics, const engine::Vec3& at,
                                                            const engine::Vec3& forward) const {
  // A sphere of 1 cm radius stands in for a point test. Passing over colliders already struck lets
  // another overlapping one be found.
  for (engine::Collider* c : physics.OverlapSphere(at, 0.01f, _mask)) {
    // Only what a bullet can break: the glove may also stand in the player's own colliders.
    if (!c->GetGameObject().GetComponentInParent<Damageable>()) continue;
    const engine::HandleId id = c->GetTransform().GetHandleId();
    if (std::find(_collidedTransforms.begin(), _collidedTransforms.end(), id) != _collidedTransforms.end()) continue;
    engine::RaycastHit h;
    h.point = at;
    h.normal = -glm::normalize(forward);
    h.collider = engine::Handle<engine::Collider>(c);
    h.rigidbody = engine::Handle<engine::Rigidbody>(c->AttachedRigidbody());
    engine::Rigidbody* body = c->AttachedRigidbody();
    // With a rigid body the hit names the body's transform, and ApplyCollision starts its search
    // for a Damageable from there.
    h.transform = engine::Handle<engine::Transform>(body ? &body->GetTransform() : &c->GetTransform());
    return h;
  }
  return std::nullopt;
}

void FireBulletBase::ApplyCollision(engine::Handle<FireBulletBase> bullet, const engine::RaycastHit& hit) {
  // The target (or the bullet) may be gone by now; each step checks what it needs.
  engine::Transform* target = hit.transform.Get();
  if (!target) return;
  // Damage comes before the bullet is checked, so it lands even when an earlier hit has already
  // ended the bullet; only the impact effect and the ending need it alive.
  if (Damageable* d = target->GetGameObject().GetComponentInParent<Damageable>()) d->Hit(hit.point);
  FireBulletBase* self = bullet.Get();
  if (!self || self->GetGameObject().IsDestroying()) return;
  if (!self->_impactObject) {
    if (engine::ParticleSystem* impact = SpawnEffect(self->_impactEffectPrefab, self->GetScene(), nullptr)) {
      impact->GetTransform().SetPosition(hit.point);
      impact->GetTransform().SetRotation(engine::FromToRotation(engine::axis::kUp, hit.normal));
      self->_impactObject = engine::Handle<engine::ParticleSystem>(impact);
    }
  }
  if (engine::ParticleSystem* impact = self->_impactObject.Get()) impact->Play();
  self->EndBullet(0.0f);
}

// Called with 5 s from Fire and 0 from a hit. The impact effect exists only in the second case and
// stays 3.5 s longer, so it can still be seen once the bullet is gone.
void FireBulletBase::EndBullet(float delay) {
  engine::Scene& scene = GetScene();
  if (engine::ParticleSystem* p = _projectileObject.Get()) scene.Destroy(p->GetGameObject(), delay);
  if (engine::ParticleSystem* i = _impactObject.Get()) scene.Destroy(i->GetGameObject(), delay + kImpactLinger);
  if (engine::ParticleSystem* m = _muzzleObject.Get()) scene.Destroy(m->GetGameObject(), delay);
  scene.Destroy(GetGameObject(), delay);
}

}  // namespace coldsnap
