#pragma once
// A snow storm whirling in front of the player; the enemies of the stage freeze.
#include "game/player/skills/IceSkillBase.hpp"

namespace coldsnap {

class BlizzardSkill : public IceSkillBase {
 public:
  static void Describe(engine::TypeBuilder<BlizzardSkill>& type);
  void EnableSkill() override;

  // Authored: how far ahead of the player the storm stands.
  float _distance = 8;
};

}  // namespace coldsnap
