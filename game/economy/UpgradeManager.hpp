#pragma once
// The glove sequences of both hands combined with the progress kept in the user record: which
// glove each hand wears, which one is offered next (alternating ice, fire, ice, ...) and which map
// character the next offer shows.
#include <cstdint>
#include <vector>

#include "engine/di/Container.hpp"
#include "game/economy/UpgradeDataAsset.hpp"

namespace engine {
class Assets;
}

namespace coldsnap {

class LevelManager;
class UserDataManager;

class UpgradeManager {
 public:
  using Inject = engine::Deps<UserDataManager, LevelManager, engine::Assets>;
  // Loads "UpgradeData" and keeps its own copy. A missing or malformed catalogue is logged by the
  // store and leaves both sequences empty: nothing is offered and no glove step is found.
  UpgradeManager(UserDataManager& userDataManager, LevelManager& levelManager, engine::Assets& assets);

  const std::vector<UpgradeData>& GetAllFireUpgradeData() const { return _upgradeDataObject.GetAllFireUpgrades(); }
  const std::vector<UpgradeData>& GetAllIceUpgradeData() const { return _upgradeDataObject.GetAllIceUpgrades(); }
  // The glove being worn.
  const UpgradeData* GetFireUpgradeData() const;
  const UpgradeData* GetIceUpgradeData() const;
  const UpgradeData* GetFireUpgradeData(std::int32_t upgradeId) const { return _upgradeDataObject.GetFireUpgrade(upgradeId); }
  const UpgradeData* GetIceUpgradeData(std::int32_t upgradeId) const { return _upgradeDataObject.GetIceUpgrade(upgradeId); }
  // The next glove that can be offered; nullptr once the sequence is used up.
  const UpgradeData* GetNextFireUpgradeData() const;
  const UpgradeData* GetNextIceUpgradeData() const;
  // The hand behind gets the offer; with both level, the ice hand. nullptr when that hand has no
  // further step, even if the other one has.
  const UpgradeData* GetAvailableNextUpgradeData() const;
  // The map character (0 to 3) of the next offer.
  std::int32_t GetAvailableNextCharacterIndex() const;
  // The same for a given position in the level cycle.
  static std::int32_t CharacterIndexFor(std::int32_t cyclePosition, std::int32_t rewardedSelectedCharacterIndex);

  void UpgradeFireSkill();
  void UpgradeIceSkill();

  float GetFreezeDuration(float baseValue) const { return baseValue; }
  float GetFireRate(float baseValue, bool /*decrease*/) const { return baseValue; }

 private:
  static constexpr const char* _dataPrefix = "UpgradeData";
  UpgradeDataAsset _upgradeDataObject;
  UserDataManager& _userDataManager;
  LevelManager& _levelManager;
};

}  // namespace coldsnap
