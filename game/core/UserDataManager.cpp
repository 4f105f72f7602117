#include "game/core/UserDataManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace coldsnap {

UserDataManager::UserDataManager(engine::Preferences& preferences) : _preferences(preferences) {
  LoadUserData();
}

void UserDataManager::LoadUserData() {
  if (!_preferences.HasKey(_dataPrefix)) {
    RegisterUserData();
    return;
  }
  const std::string text = _preferences.GetString(_dataPrefix);
  UserData loaded;
  const UserData::ParseResult result = UserData::FromJson(text, loaded);
  if (!result.readable) {
    // The stored text is kept aside before the new record's save replaces it, so nothing is lost.
    engine::Log::Warningf("UserDataManager => the record under \"{}\" in {} cannot be read ({}); "
                          "kept aside and a new record registered",
                          _dataPrefix, _preferences.FilePath(), result.error);
    KeepAside(text);
    RegisterUserData();
    return;
  }
  if (!result.problems.empty()) {
    // Readable but partly wrong: the good fields load, the bad ones keep their defaults; the
    // original text is kept aside because the next save replaces it.
    for (const std::string& p : result.problems)
      engine::Log::Warningf("UserDataManager => {}: \"{}\"{} ignored", _preferences.FilePath(), _dataPrefix, p);
    KeepAside(text);
  }
  // Absent collections load as empty ones (the containers start empty), which is the repair the
  // record needs; the repaired record reaches the store with the next save.
  _userData = std::move(loaded);
  engine::Log::Info("UserDataManager => Load Data - " + text);
}

void UserDataManager::KeepAside(const std::string& text) {
  std::string key = kCorruptKey;
  for (int n = 2; _preferences.HasKey(key); ++n) key = std::string(kCorruptKey) + "." + std::to_string(n);
  _preferences.SetString(key, text);
  engine::Log::Warningf("UserDataManager => the unreadable record is kept under \"{}\"", key);
}

void UserDataManager::RegisterUserData() {
  _userData = UserData::Registered();
  Save();
}

void UserDataManager::Save() {
  const std::string json = _userData.ToJson();
  _preferences.SetString(_dataPrefix, json);
  engine::Log::Info("UserDataManager => Save Data - " + json);
  if (!_preferences.LastWriteSucceeded())
    engine::Log::Warningf("UserDataManager => the record could not be written to {}; it is kept in memory "
                          "and written again with the next save",
                          _preferences.FilePath());
}

void UserDataManager::DeleteUserData() { _preferences.DeleteAll(); }

void UserDataManager::AddGold(std::int32_t amount) {
  _userData.Gold += amount;
  OnUserGoldChanged.Invoke(_userData.Gold);
  Save();
}

bool UserDataManager::BuyItem(std::int32_t amount) {
  if (_userData.Gold < amount) return false;
  _userData.Gold -= amount;
  OnUserGoldChanged.Invoke(_userData.Gold);
  Save();
  return true;
}

void UserDataManager::UpgradeIceSkill() {
  _userData.RewardedIceGloveIndex += 1;
  _userData.IceUpgradeLevelId = _userData.RewardedIceGloveIndex;
  OnIceSkillUpgraded.Invoke(_userData.IceUpgradeLevelId);
  Save();
}

void UserDataManager::UpgradeFireSkill() {
  _userData.RewardedFireGloveIndex += 1;
  _userData.FireUpgradeLevelId = _userData.RewardedFireGloveIndex;
  OnFireSkillUpgraded.Invoke(_userData.FireUpgradeLevelId);
  Save();
}

void UserDataManager::RewardedCompleted(UpgradeType upgradeType, std::int32_t upgradeId) {
  if (upgradeType == UpgradeType::FireRate) _userData.FireUpgradeRewardedProgress[upgradeId] += 1;
  else if (upgradeType == UpgradeType::Ice) _userData.IceUpgradeRewardedProgress[upgradeId] += 1;
  Save();
}

std::int32_t UserDataManager::GetUpgradeRewardedProgress(UpgradeType upgradeType, std::int32_t upgradeId) {
  auto& map = upgradeType == UpgradeType::Ice ? _userData.IceUpgradeRewardedProgress
                                              : _userData.FireUpgradeRewardedProgress;
  return map[upgradeId];  // a missing key is added with 0, in memory only
}

void UserDataManager::RevealUpgradeTutorial() {
  _userData.HasUpgradeTutorialRevealed = true;
  Save();
}

std::int32_t UserDataManager::IncreaseRewardedSkinProgressCounter() {
  return ++_userData.RewardedSkinProgressCounter;
}

bool UserDataManager::HasShopSkinBought(ShopItemType itemType, std::int32_t itemId) const {
  const std::vector<std::int32_t>* list = itemType == ShopItemType::Ice    ? &_userData.BoughtShopIceSkins
                                          : itemType == ShopItemType::Fire ? &_userData.BoughtShopFireSkins
                                                                           : nullptr;
  return list && std::find(list->begin(), list->end(), itemId) != list->end();
}

void UserDataManager::BuyIceShopItem(std::int32_t itemId) {
  _userData.BoughtShopIceSkins.push_back(itemId);
  Save();
}

void UserDataManager::BuyFireShopItem(std::int32_t itemId) {
  _userData.BoughtShopFireSkins.push_back(itemId);
  Save();
}

bool UserDataManager::HasShopItemEquipped(ShopItemType itemType, std::int32_t itemId) const {
  if (itemType == ShopItemType::Ice) return itemId == _userData.EquippedShopIceSkin;
  if (itemType == ShopItemType::Fire) return itemId == _userData.EquippedShopFireSkin;
  return false;
}

std::int32_t UserDataManager::GetEquippedShopItemId(ShopItemType itemType) const {
  const std::vector<std::int32_t>* list = nullptr;
  std::int32_t equipped = 0;
  if (itemType == ShopItemType::Ice) {
    list = &_userData.BoughtShopIceSkins;
    equipped = _userData.EquippedShopIceSkin;
  } else if (itemType == ShopItemType::Fire) {
    list = &_userData.BoughtShopFireSkins;
    equipped = _userData.EquippedShopFireSkin;
  } else {
    return -1;
  }
  return std::find(list->begin(), list->end(), equipped) != list->end() ? equipped : 0;
}

void UserDataManager::EquipShopItem(ShopItemType itemType, std::int32_t itemId) {
  if (itemType == ShopItemType::Ice) _userData.EquippedShopIceSkin = itemId;
  else if (itemType == ShopItemType::Fire) _userData.EquippedShopFireSkin = itemId;
  Save();
}

void UserDataManager::IncreaseRewardedSelectedCharacterIndex() {
  _userData.RewardedSelectedCharacterIndex += 1;
  if (_userData.RewardedSelectedCharacterIndex > 3) _userData.RewardedSelectedCharacterIndex = 0;
}

void UserDataManager::SetSoundState(bool value) {
  _userData.Sound = value;
  if (_masterVolume) _masterVolume(value ? 1.0f : 0.0f);
  Save();
}

void UserDataManager::SetHapticState(bool value) {
  _userData.Haptic = value;
  Save();
}

void UserDataManager::FirstSkillCollected() {
  _userData.HasFirstMasterSkillCollected = true;
  Save();
}

void UserDataManager::SetHasLastLevelFailed(bool hasFailed) {
  _userData.HasLastLevelFailed = hasFailed;
  Save();
}

}  // namespace coldsnap
