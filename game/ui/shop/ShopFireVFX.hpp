#pragma once
// One fire preview shot of the shop: pushed along its forward axis by its own rigid body, it carries
// the skin's projectile effect and waits with the skin's impact effect where its ray meets the
// target; the impact plays when a short sphere cast ahead of the projectile touches it. Everything
// is gone 15 s after launch at the latest (the impact lingers 3.5 s longer).
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Template;
}

namespace coldsnap {

class ShopFireVFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShopFireVFX>& type);

  static constexpr float kPush = 1000.0f;        // newtons along forward, for one physics step
  static constexpr float kLifetime = 15.0f;      // seconds
  static constexpr float kImpactLinger = 3.5f;   // seconds the impact outlives the shot
  static constexpr float kRayLength = 200.0f;    // metres
  static constexpr float kCastRadius = 0.2f, kCastLength = 0.5f;

  void Start() override;
  void FixedUpdate() override;

  engine::ParticleSystem* ProjectileObject() const { return _projectileObject.Get(); }
  engine::ParticleSystem* ImpactObject() const { return _impactObject.Get(); }
  bool HasHit() const { return _hit; }

  // Authored.
  const engine::Template* _impactEffectPrefab = nullptr;
  const engine::Template* _projectileEffectPrefab = nullptr;
  float _bulletSpeed = 0;  // kept with the template; the push sets the speed

 private:
  engine::ParticleSystem* SpawnImpact(const engine::Vec3& point, const engine::Vec3& normal);
  void Remove(float delay);

  engine::Handle<engine::ParticleSystem> _impactObject, _projectileObject;
  engine::Handle<engine::Rigidbody> _rigidbody;
  bool _hit = false;
};

}  // namespace coldsnap
