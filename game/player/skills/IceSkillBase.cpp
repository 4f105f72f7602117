/*
 * Applies the result of an ice skill: it copies the current stage's enemy list, casts a ray from
 * the player to each enemy that is still unfrozen, and picks a full or a partial freeze by what
 * the ray meets. The level manager and the player come from the handles that SkillBase::Initialize
 * fills, so that has to run first. Without a player or a current stage nothing happens.
 */
#include "game/player/skills/IceSkillBase.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"

namespace coldsnap {

void IceSkillBase::Describe(engine::TypeBuilder<IceSkillBase>& type) { type.Inherit<SkillBase>(); }

void IceSkillBase::FreezeAllEnemies() {
  LevelManager* levels = _levelManager.Get();
  Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  const engine::Transform* player = Player();
  if (!stage || !player) return;
  // A copy: a freeze that completes the stage changes the stage's list (and the current stage).
  const std::vector<engine::Handle<IHittable>> enemies = stage->GetNormalEnemies();
  const engine::LayerMask cover = engine::LayerMask::GetMask({"Ground", "Default"});
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetRuntime());
  const engine::Vec3 origin = player->Position();
  for (const auto& h : enemies) {
    IHittable* hittable = h.Get();
    EnemyBase* enemy = hittable ? hittable->GetGameObject().GetComponent<EnemyBase>() : nullptr;
    // Each handle is resolved only on its turn, so an enemy that is gone or frozen solid by then
    // gets no hit effect and no second freeze.
    if (!enemy || enemy->HasCompletelyFreezed()) continue;
    const engine::Vec3 target = enemy->GetIndicatorTransform().Position();
    const engine::Vec3 toTarget = target - origin;
    const float distance = glm::length(toTarget);
    bool covered = false;
    // A near-zero offset cannot be turned into a ray direction, so an enemy at the player's
    // position counts as uncovered.
    if (distance > 1e-4f) {
      // The enemy's own colliders are not cover.
      for (const engine::RaycastHit& hit :
           physics.RaycastAll(origin, toTarget / distance, distance, cover, engine::QueryTriggers::Ignore)) {
        const engine::Transform* t = hit.transform.Get();
        if (t && t->IsChildOf(enemy->GetTransform())) continue;
        covered = true;
        break;
      }
    }
    SpawnHitEffect(target);
    if (covered) enemy->FreezeAllImmediatelyBy(kCoveredShare);
    else enemy->FreezeAllImmediately();
  }
}

}  // namespace coldsnap
