/*
 * Binds each field of a catalogue entry to the name under which reflection knows it; the strings
 * have to match the asset files.
 */
#include "game/player/skills/SkillDataAsset.hpp"

namespace coldsnap {

void SkillDataAsset::Describe(engine::TypeBuilder<SkillDataAsset>& type) {
  type.Field("SkillType", &SkillDataAsset::SkillType)
      .Field("SkillName", &SkillDataAsset::SkillName)
      .Field("SkillIcon", &SkillDataAsset::SkillIcon)
      .Field("IconColor", &SkillDataAsset::IconColor)
      .Field("Prefab", &SkillDataAsset::Prefab)
      .Field("Amount", &SkillDataAsset::Amount);
}

}  // namespace coldsnap
