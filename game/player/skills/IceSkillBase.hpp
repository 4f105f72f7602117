#pragma once
// An ice master skill: when its result comes, every enemy of the current stage freezes solid, or,
// hidden from the player behind the ground or a wall, gains 40 % of each unfrozen part's freeze.
// Enemies of later stages are left alone.
#include "game/player/skills/SkillBase.hpp"

namespace coldsnap {

class IceSkillBase : public SkillBase {
 public:
  static constexpr float kCoveredShare = 0.4f;

  static void Describe(engine::TypeBuilder<IceSkillBase>& type);
  void SkillCompleted() override { FreezeAllEnemies(); }
  void FreezeAllEnemies();
};

}  // namespace coldsnap
