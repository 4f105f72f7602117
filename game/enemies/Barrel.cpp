/*
 * Turns the first hit on an armed barrel into a chain of explosion effects and a blow to nearby
 * frozen enemies. Awake arms it; Hit disarms it, plays or schedules the effects, hides the object
 * and then strikes the enemies. Both managers arrive through Installer, and a missing one costs
 * only its own part of the result.
 */
#include "game/enemies/Barrel.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(Barrel);

void Barrel::Describe(engine::TypeBuilder<Barrel>& type) {
  type.Field("explosionPositions", &Barrel::explosionPositions).Field("_range", &Barrel::_range);
}

void Barrel::Installer(DestroyEnemyManager* destroyEnemyManager, ParticleManager* particleManager) {
  _destroyEnemyManager = destroyEnemyManager;
  _particleManager = particleManager;
}

void Barrel::Awake() { _enabled = true; }

void Barrel::Hit(const engine::Vec3& /*hitPoint*/) {
  if (!_enabled) return;
  _enabled = false;  // the barrel is gone after the first blast; a second bullet in flight sets off nothing
  ParticleManager* particles = _particleManager.Get();
  if (particles && !explosionPositions.empty()) {
    for (const Blast& b : kBlasts) {
      // The modulo keeps the index inside a shorter list: with two points, position 2 wraps to
      // point 0.
      const auto& t = explosionPositions[static_cast<std::size_t>(b.position) % explosionPositions.size()];
      if (!t) continue;
      // Read now and captured by value, so a delayed blast plays where the point was at the moment
      // of the hit.
      const engine::Vec3 at = t->Position();
      engine::Handle<ParticleManager> pm(particles);
      if (b.delaySeconds <= 0) {
        particles->PlayParticle(ParticleType::DestroyedBarrel, at);
      } else {
        // Owned by the particle manager, so the blasts go on after the barrel is gone.
        GetRuntime().GetScheduler().Invoke(*particles, b.delaySeconds, [pm, at] {
          if (pm) pm->PlayParticle(ParticleType::DestroyedBarrel, at);
        });
      }
    }
  }
  GetGameObject().SetActive(false);
  if (!_destroyEnemyManager) return;
  const engine::Vec3 centre = GetTransform().Position();
  // A copy, so the loop stays valid even if an enemy's Hit changes the manager's own list.
  const std::vector<engine::Handle<IHittable>> snapshot = _destroyEnemyManager->GetFreezedEnemies();
  for (const auto& e : snapshot) {
    IHittable* enemy = e.Get();
    if (enemy && engine::Distance(enemy->GetTransform().Position(), centre) <= _range) enemy->Hit(centre);
  }
}

}  // namespace coldsnap
