#pragma once
// A giant hand of ice coming down in front of the player; the enemies of the stage freeze while
// it is still on its way down.
#include "game/player/skills/IceSkillBase.hpp"

namespace coldsnap {

class IceHandSkill : public IceSkillBase {
 public:
  static void Describe(engine::TypeBuilder<IceHandSkill>& type);
  void EnableSkill() override;

  // Authored.
  float _distance = 3;
  float _offsetY = 3;
  float _duration = 5;  // seconds

  engine::Vec3 SpawnPoint() const { return _spawnPoint; }
  engine::Vec3 TargetPoint() const { return _targetPoint; }

 private:
  engine::Vec3 _spawnPoint{0.0f};
  engine::Vec3 _targetPoint{0.0f};
};

}  // namespace coldsnap
