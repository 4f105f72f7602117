/*
 * Binds each field of a glove step, its two enums included, to a text name through the type
 * builder; a member left out here stays unknown to it.
 */
#include "game/economy/UpgradeData.hpp"

namespace coldsnap {

void UpgradeData::Describe(engine::TypeBuilder<UpgradeData>& type) {
  type.Field("Value", &UpgradeData::Value)
      .Field("Cost", &UpgradeData::Cost)
      .Field("Power", &UpgradeData::Power)
      .Field("Accuracy", &UpgradeData::Accuracy)
      .Field("GloveSprite", &UpgradeData::GloveSprite)
      .Field("GloveSprite_B", &UpgradeData::GloveSprite_B)
      .Field("Glove", &UpgradeData::Glove)
      .Field("GloveType", &UpgradeData::GloveType);
}

}  // namespace coldsnap
