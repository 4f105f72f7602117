/*
 * Shared part of the fire skills: Initialize fetches the enemy manager, and completion bursts the
 * enemies it lists as frozen. If Initialize has not run or the container is absent, completion
 * does nothing.
 */
#include "game/player/skills/FireSkillBase.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace coldsnap {

void FireSkillBase::Describe(engine::TypeBuilder<FireSkillBase>& type) { type.Inherit<SkillBase>(); }

void FireSkillBase::Initialize() {
  SkillBase::Initialize();
  engine::Container* c = ManagerInstaller::MainContainer();
  _destroyEnemyManager = c ? c->Resolve<DestroyEnemyManager>() : nullptr;
}

void FireSkillBase::KillAllEnemies() {
  if (!_destroyEnemyManager) return;
  // A copy: each burst reports the enemy destroyed, which takes it off the manager's list.
  const std::vector<engine::Handle<IHittable>> frozen = _destroyEnemyManager->GetFreezedEnemies();
  for (const auto& h : frozen) {
    IHittable* hittable = h.Get();
    EnemyBase* enemy = hittable ? hittable->GetGameObject().GetComponent<EnemyBase>() : nullptr;
    // Checked on each turn of the loop, so an enemy that died after the list was copied is passed
    // over.
    if (!enemy || enemy->IsDead) continue;
    // The effect is placed before Explode, while the enemy's position can still be read.
    SpawnHitEffect(enemy->GetTransform().Position() + engine::Vec3(0, 1, 0));
    enemy->Explode();
  }
}

}  // namespace coldsnap
