/*
 * Turns an effect kind into spawned template copies. The overload taking a ParticleType picks the
 * authored template and the positions, then calls the template overload, which does the spawning.
 * The null check sits there alone, so an effect with no template assigned is skipped whichever way
 * it is asked for.
 */
#include "game/enemies/ParticleManager.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/scene/Scene.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(ParticleManager);

void ParticleManager::Describe(engine::TypeBuilder<ParticleManager>& type) {
  type.Field("prefSnowFlake", &ParticleManager::prefSnowFlake)
      .Field("prefDestroyedIce", &ParticleManager::prefDestroyedIce)
      .Field("prefDestroyedBarrel", &ParticleManager::prefDestroyedBarrel)
      .Field("prefBossBombFire", &ParticleManager::prefBossBombFire);
}

void ParticleManager::PlayParticle(const engine::Template* particle, const engine::Vec3& position) {
  if (!particle) return;
  // The quaternion takes w first, so this is the identity rotation.
  particle->Spawn(GetScene(), position, engine::Quat(1, 0, 0, 0));
}

void ParticleManager::PlayParticle(ParticleType particleType, const engine::Vec3& position) {
  switch (particleType) {
    case ParticleType::SnowFlake: PlayParticle(prefSnowFlake, position); break;
    case ParticleType::DestroyedIce:
      for (int i = 0; i < 4; ++i) PlayParticle(prefDestroyedIce, position + engine::Vec3(0, 0.5f * i, 0));
      break;
    case ParticleType::DestroyedBarrel: PlayParticle(prefDestroyedBarrel, position); break;
    case ParticleType::BossBombFire: PlayParticle(prefBossBombFire, position); break;
  }
}

}  // namespace coldsnap
