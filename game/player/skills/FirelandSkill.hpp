#pragma once
// A field of flames: a fan of fire walls sweeps 25 m out from the player, one after another,
// and every frozen enemy bursts.
#include <vector>

#include "game/player/skills/FireSkillBase.hpp"

namespace coldsnap {

class FirelandSkill : public FireSkillBase {
 public:
  static void Describe(engine::TypeBuilder<FirelandSkill>& type);
  void EnableSkill() override;

  // Authored: the sweeping flames, in the order they set off.
  std::vector<engine::Handle<engine::Transform>> _skillParticles;
};

}  // namespace coldsnap
