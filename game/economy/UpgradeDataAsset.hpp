#pragma once
// The two glove sequences; position 0 of each is the glove a fresh record wears.
#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "game/economy/UpgradeData.hpp"

namespace coldsnap {

struct UpgradeDataAsset {
  std::vector<UpgradeData> _fireUpgrades;
  std::vector<UpgradeData> _iceUpgrades;

  const std::vector<UpgradeData>& GetAllFireUpgrades() const { return _fireUpgrades; }
  const std::vector<UpgradeData>& GetAllIceUpgrades() const { return _iceUpgrades; }
  // The step at `id`, or nullptr at or beyond the end (and for a negative id from a damaged record).
  const UpgradeData* GetFireUpgrade(std::int32_t id) const { return At(_fireUpgrades, id); }
  const UpgradeData* GetIceUpgrade(std::int32_t id) const { return At(_iceUpgrades, id); }

  static void Describe(engine::TypeBuilder<UpgradeDataAsset>& type);

 private:
  static const UpgradeData* At(const std::vector<UpgradeData>& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)] : nullptr;
  }
};

}  // namespace coldsnap
