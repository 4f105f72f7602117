#pragma once
// The master-skill catalogue of the gameplay scene and the draw of the three offers of the reward
// cards: one fire or ice skill, then two gold rewards (drawn independently, so they may be the same).
//
// The catalogue must hold at least one entry of each kind; an empty kind is reported once and its
// slot of the draw is null, which the popup deals no card.
#include <array>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "game/player/skills/SkillDataAsset.hpp"

namespace coldsnap {

class MasterSkillController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<MasterSkillController>& type);
  void Awake() override;

  // Element 0 a fire skill (a draw above 50 of 0..100) or an ice skill, elements 1 and 2 gold.
  std::array<const SkillDataAsset*, 3> GetRandomSkills();

  const std::vector<const SkillDataAsset*>& GoldSkills() { return Split()._goldSkills; }
  const std::vector<const SkillDataAsset*>& FireSkills() { return Split()._fireSkills; }
  const std::vector<const SkillDataAsset*>& IceSkills() { return Split()._iceSkills; }

  // Authored: the whole catalogue, as resource paths of SkillDataAsset files.
  std::vector<const SkillDataAsset*> _skillDataAssets;

 private:
  MasterSkillController& Split();

  std::vector<const SkillDataAsset*> _goldSkills, _iceSkills, _fireSkills;
  bool _split = false;
};

}  // namespace coldsnap
