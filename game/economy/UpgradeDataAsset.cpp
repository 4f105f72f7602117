/*
 * Names the fire and ice glove sequences for the type builder, making them one described
 * catalogue.
 */
#include "game/economy/UpgradeDataAsset.hpp"

namespace coldsnap {

void UpgradeDataAsset::Describe(engine::TypeBuilder<UpgradeDataAsset>& type) {
  type.Field("_fireUpgrades", &UpgradeDataAsset::_fireUpgrades).Field("_iceUpgrades", &UpgradeDataAsset::_iceUpgrades);
}

}  // namespace coldsnap
