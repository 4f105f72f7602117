#pragma once
// Companion of a particle-system bullet: when one of its particles strikes something hittable, the
// hittable takes a hit at the first reported contact point (or at its own position without one).
// The particle system reports its collisions through OnParticleCollision.
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace coldsnap {

class FireBullet : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FireBullet>& type);
  // `other` was struck by particles of `_particleSystem`; `intersections` are the contact points
  // reported for it, in order (possibly none).
  void OnParticleCollision(engine::GameObject& other, const std::vector<engine::Vec3>& intersections);

  // Authored.
  engine::Handle<engine::ParticleSystem> _particleSystem;
};

}  // namespace coldsnap
