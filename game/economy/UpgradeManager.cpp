/*
 * Turns the positions stored in the user record into steps of the glove catalogue, and chooses
 * which hand and which character come next. Current steps are looked up by upgrade level, next
 * steps by glove index plus one; an upgrade through the record sets both to the same number.
 * Lookups give nullptr past the end of a sequence.
 */
#include "game/economy/UpgradeManager.hpp"

#include "engine/assets/Assets.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

namespace coldsnap {

UpgradeManager::UpgradeManager(UserDataManager& userDataManager, LevelManager& levelManager, engine::Assets& assets)
    : _userDataManager(userDataManager), _levelManager(levelManager) {
  if (auto loaded = assets.Load<UpgradeDataAsset>(_dataPrefix)) _upgradeDataObject = **loaded;
}

const UpgradeData* UpgradeManager::GetFireUpgradeData() const {
  return _upgradeDataObject.GetFireUpgrade(_userDataManager.GetFireUpgradeLevel());
}

const UpgradeData* UpgradeManager::GetIceUpgradeData() const {
  return _upgradeDataObject.GetIceUpgrade(_userDataManager.GetIceUpgradeLevel());
}

const UpgradeData* UpgradeManager::GetNextFireUpgradeData() const {
  return _upgradeDataObject.GetFireUpgrade(_userDataManager.GetUserData().RewardedFireGloveIndex + 1);
}

const UpgradeData* UpgradeManager::GetNextIceUpgradeData() const {
  return _upgradeDataObject.GetIceUpgrade(_userDataManager.GetUserData().RewardedIceGloveIndex + 1);
}

// The hand that is behind goes next, and a tie goes to ice. From 0 and 0 ice is offered step 1,
// then fire step 1, so the hands alternate. If the chosen hand has no further step the result is
// nullptr, without trying the other.
const UpgradeData* UpgradeManager::GetAvailableNextUpgradeData() const {
  const UserData& d = _userDataManager.GetUserData();
  return d.RewardedFireGloveIndex < d.RewardedIceGloveIndex ? GetNextFireUpgradeData() : GetNextIceUpgradeData();
}

std::int32_t UpgradeManager::CharacterIndexFor(std::int32_t k, std::int32_t rewardedSelectedCharacterIndex) {
  // Groups k in threes, with multiples of 3 closing their group: 1 to 3 give 0, 4 to 6 give 1, 12
  // gives 3, and 13 gives 4, which wraps to 0.
  std::int32_t c = k / 3 - (k % 3 == 0 ? 1 : 0);
  // Floored modulo: at the start of the cycle (k = 0) the formula gives -1, which continues the
  // cycle backwards to character 3 instead of leaving the 0..3 range the callers index with.
  c = ((c % 4) + 4) % 4;
  if (c != rewardedSelectedCharacterIndex) return c;
  // Skips the character already selected: k = 5 with 1 selected gives 2, and k = 12 with 3
  // selected wraps to 0.
  return c == 3 ? 0 : c + 1;
}

std::int32_t UpgradeManager::GetAvailableNextCharacterIndex() const {
  return CharacterIndexFor(_levelManager.GetDynamicLevelIndex(), _userDataManager.GetRewardedSelectedCharacterIndex());
}

void UpgradeManager::UpgradeFireSkill() {
  _userDataManager.UpgradeFireSkill();
  // Each upgrade also moves the selected character on by one, after the upgrade itself was saved.
  _userDataManager.IncreaseRewardedSelectedCharacterIndex();
}

void UpgradeManager::UpgradeIceSkill() {
  _userDataManager.UpgradeIceSkill();
  _userDataManager.IncreaseRewardedSelectedCharacterIndex();
}

}  // namespace coldsnap
