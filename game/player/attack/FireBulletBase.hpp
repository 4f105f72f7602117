#pragma once
// One fire bullet: flies straight along its forward axis, looks ahead with a ray each frame, and
// applies a hit on each newly seen collider after the time the flight to that collider's origin
// takes. Shows a muzzle flash at the fire point, a projectile effect on itself and an impact effect
// where it hits. Ends at its first applied hit or 5 s after firing. Debris does not stop it: where
// it is drawn, a piece in its way is pushed aside as the bullet passes (a look, not a hit).
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class PhysicsWorld;
class Template;
class Transform;
}  // namespace engine

namespace coldsnap {

class GameEvents;
class LevelManager;

class FireBulletBase : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireBulletBase>& type);

  static constexpr float kLifetime = 5.0f;        // seconds before a bullet that hit nothing ends
  static constexpr float kLookAhead = 15.0f;      // metres of the look-ahead ray
  static constexpr float kImpactLinger = 3.5f;    // the impact effect outlives the bullet by this

  // Looks the level manager and the event hub up in the scene container (spawned bullets are not
  // injected), then prepares the muzzle flash; bullets fly three times as fast in bonus levels.
  virtual void Initialize();
  // The same with the collaborators given (either may be null).
  void Initialize(LevelManager* levelManager, GameEvents* gameEvents);
  // Launches the bullet from `spawnPoint`'s pose. A bullet fires once; later calls do nothing.
  virtual void Fire(engine::Transform& spawnPoint);
  void Update() override;
  virtual void BulletMovement();

  float BulletSpeed() const { return _bulletSpeed; }
  engine::ParticleSystem* ImpactObject() const { return _impactObject.Get(); }
  engine::ParticleSystem* ProjectileObject() const { return _projectileObject.Get(); }
  engine::ParticleSystem* MuzzleObject() const { return _muzzleObject.Get(); }

  // Authored.
  const engine::Template* _impactEffectPrefab = nullptr;
  const engine::Template* _projectileEffectPrefab = nullptr;
  const engine::Template* _muzzleEffectPrefab = nullptr;  // may be absent
  std::vector<std::string> _sphereCastLayerMask = {"Default"};
  float _bulletSpeed = 30.0f;  // metres per second

 private:
  void CheckCollision();
  // Where debris is drawn: the first piece ahead, nearer than `before`, is pushed as the bullet
  // reaches it; the bullet flies on.
  void NudgeDebris(engine::PhysicsWorld& physics, const engine::Vec3& origin, const engine::Vec3& forward, float before);
  // The first collider on the mask that `at` lies in, belongs to something a bullet can hit and has
  // not been struck by this bullet yet, as a hit there.
  std::optional<engine::RaycastHit> InsideHit(engine::PhysicsWorld& physics, const engine::Vec3& at,
                                              const engine::Vec3& forward) const;
  // The scheduled step: applies `hit` (a copy made when it was seen) and ends the bullet.
  static void ApplyCollision(engine::Handle<FireBulletBase> bullet, const engine::RaycastHit& hit);
  void EndBullet(float delay);

  engine::Handle<engine::ParticleSystem> _impactObject;
  engine::Handle<engine::ParticleSystem> _projectileObject;
  engine::Handle<engine::ParticleSystem> _muzzleObject;
  std::vector<engine::HandleId> _collidedTransforms;  // colliders already scheduled (a handful)
  engine::LayerMask _mask;
  engine::Handle<LevelManager> _levelManager;
  GameEvents* _gameEvents = nullptr;
  bool _initialized = false;
};

}  // namespace coldsnap
