#pragma once
// A ball of fire that rolls out from behind the view along the level's ground, and every
// frozen enemy bursts. It hides itself when its run ends.
#include "game/player/skills/FireSkillBase.hpp"

namespace coldsnap {

class FireBallSkill : public FireSkillBase {
 public:
  static void Describe(engine::TypeBuilder<FireBallSkill>& type);
  void EnableSkill() override;
  void Initialize() override;

  // Authored.
  float _movementDistance = 6;
  float _effectDuration = 3;  // seconds

 private:
  engine::Handle<engine::Transform> _mainCamera;
};

}  // namespace coldsnap
