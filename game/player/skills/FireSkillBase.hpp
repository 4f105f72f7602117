#pragma once
// A fire master skill: when its result comes, every frozen enemy awaiting the fire hand bursts
// (EnemyBase::Explode). With nothing frozen it only shows its effect.
#include "game/player/skills/SkillBase.hpp"

namespace coldsnap {

class DestroyEnemyManager;

class FireSkillBase : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<FireSkillBase>& type);
  void Initialize() override;
  void SkillCompleted() override { KillAllEnemies(); }
  void KillAllEnemies();

 protected:
  DestroyEnemyManager* _destroyEnemyManager = nullptr;  // created by the scene container; outlives the skill
};

}  // namespace coldsnap
