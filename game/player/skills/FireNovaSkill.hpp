#pragma once
// A ring of fire bursting from the roof in front of the player, and every frozen enemy bursts.
#include "game/player/skills/FireSkillBase.hpp"

namespace coldsnap {

class FireNovaSkill : public FireSkillBase {
 public:
  static void Describe(engine::TypeBuilder<FireNovaSkill>& type);
  void EnableSkill() override;

  // Authored: how far ahead of the player the ring stands.
  float _distance = 4;
};

}  // namespace coldsnap
