#pragma once
// A burst of ice racing out over the roof all around the player; the enemies of the stage freeze.
#include "game/player/skills/IceSkillBase.hpp"

namespace coldsnap {

class IceNovaSkill : public IceSkillBase {
 public:
  static void Describe(engine::TypeBuilder<IceNovaSkill>& type);
  void EnableSkill() override;

};

}  // namespace coldsnap
