#pragma once
// Spawns the shared particle effects by kind. The copies are not tracked: each template removes
// itself when its particles are done (the particle system's Destroy stop action).
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/ParticleType.hpp"

namespace engine {
class Template;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class ParticleManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ParticleManager>& type);

  // A copy of `particle` at `position` with no rotation, as a root of this manager's scene.
  // Nothing for a null template.
  void PlayParticle(const engine::Template* particle, const engine::Vec3& position);
  // SnowFlake, DestroyedBarrel, BossBombFire: one copy. DestroyedIce: four copies stacked at 0,
  // 0.5, 1.0 and 1.5 units above the position. Any other value spawns nothing.
  void PlayParticle(ParticleType particleType, const engine::Vec3& position);

  // Authored particle-system templates.
  const engine::Template* prefSnowFlake = nullptr;
  const engine::Template* prefDestroyedIce = nullptr;
  const engine::Template* prefDestroyedBarrel = nullptr;
  const engine::Template* prefBossBombFire = nullptr;
};

}  // namespace coldsnap
