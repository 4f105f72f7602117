/*
 * Sorts the authored catalogue into gold, fire and ice lists, once, and draws the three reward
 * offers from them. GetRandomSkills and the list getters go through Split first, so they work
 * whether or not Awake has already run.
 */
#include "game/player/skills/MasterSkillController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/core/KemUtils.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MasterSkillController);

namespace coldsnap {

void MasterSkillController::Describe(engine::TypeBuilder<MasterSkillController>& type) {
  type.Field("_skillDataAssets", &MasterSkillController::_skillDataAssets);
}

void MasterSkillController::Awake() { Split(); }

MasterSkillController& MasterSkillController::Split() {
  // Sorting again would append each entry a second time. Entries added to the catalogue after the
  // first call are therefore not picked up.
  if (_split) return *this;
  _split = true;
  for (const SkillDataAsset* s : _skillDataAssets) {
    // Null entries are dropped here, so the three lists hold only usable pointers.
    if (!s) continue;
    if (s->SkillType == SkillType::Gold) _goldSkills.push_back(s);
    else if (s->SkillType == SkillType::Fire) _fireSkills.push_back(s);
    else _iceSkills.push_back(s);
  }
  if (_goldSkills.empty() || _fireSkills.empty() || _iceSkills.empty())
    engine::Log::Errorf("MasterSkillController => the catalogue needs a gold, a fire and an ice skill; it has {}, {} and {}",
                        _goldSkills.size(), _fireSkills.size(), _iceSkills.size());
  return *this;
}

std::array<const SkillDataAsset*, 3> MasterSkillController::GetRandomSkills() {
  Split();
  std::array<const SkillDataAsset*, 3> skills{};
  skills[0] = engine::Random::Range(0.0f, 100.0f) > 50 ? KemUtils::RandomElement(_fireSkills)
                                                        : KemUtils::RandomElement(_iceSkills);
  skills[1] = KemUtils::RandomElement(_goldSkills);
  skills[2] = KemUtils::RandomElement(_goldSkills);
  return skills;
}

}  // namespace coldsnap
