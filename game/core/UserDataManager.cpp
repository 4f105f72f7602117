/*
 * Owns the in-memory user record and keeps the stored text in step with it. Loading first clears
 * old kept texts out of the store, then fills the record from the stored text or registers a new
 * one, and pays an owed reward last, because that payment changes and saves the record. Most
 * setters change a field, raise their event if they have one, and then save the whole record. A
 * few change memory only, and their change reaches the store with whichever save comes next.
 */
#include "game/core/UserDataManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"

namespace coldsnap {

namespace {

// The log carries the record for inspection, but a damaged one can be megabytes long.
constexpr std::size_t kMaxLoggedRecord = 4096;

std::string ForLog(const std::string& text) {
  // A text of exactly 4096 bytes is logged whole; one of 5000 bytes gives its first 4096 followed
  // by "... (5000 bytes)". The cut counts bytes, so it can fall inside a multi-byte character.
  if (text.size() <= kMaxLoggedRecord) return text;
  return text.substr(0, kMaxLoggedRecord) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Adding in 64 bits keeps two 32-bit amounts from overflowing before the clamp: 2147483000 + 1000
// gives 2147483647, and 50 + (-80) gives 0.
std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

UserDataManager::UserDataManager(engine::Preferences& preferences) : _preferences(preferences) {
  LoadUserData();
}

void UserDataManager::LoadUserData() {
  MoveOldKeptTextsOut();
  if (!_preferences.HasKey(_dataPrefix)) {
    RegisterUserData();
    PayPendingRewardOfLastRun();
    return;
  }
  const std::string text = _preferences.GetString(_dataPrefix);
  // Parsing fills a local, so the current record is replaced only once the text has proved
  // readable.
  UserData loaded;
  const UserData::ParseResult result = UserData::FromJson(text, loaded);
  if (!result.readable) {
    // The stored text is kept aside before the new record's save replaces it, so nothing is lost.
    engine::Log::Warningf("UserDataManager => the record under \"{}\" in {} cannot be read ({}); "
                          "a new record is registered",
                          _dataPrefix, _preferences.FilePath(), result.error);
    KeepAside(text, "cannot be read");
    RegisterUserData();
    PayPendingRewardOfLastRun();
    return;
  }
  if (!result.problems.empty()) {
    // Readable but partly wrong: the good fields load, the bad ones keep their defaults; the
    // original text is kept aside because the next save replaces it.
    for (const std::string& p : result.problems)
      engine::Log::Warningf("UserDataManager => {}: \"{}\"{} ignored", _preferences.FilePath(), _dataPrefix, p);
    KeepAside(text, "partly unusable");
  }
  // Absent collections load as empty ones (the containers start empty), which is the repair the
  // record needs; the repaired record reaches the store with the next save.
  _userData = std::move(loaded);
  engine::Log::Info("UserDataManager => Load Data - " + ForLog(text));
  // Must follow the move above: the payment adds to the record's gold, and a record moved in
  // afterwards would overwrite it.
  PayPendingRewardOfLastRun();
}

// An empty file name from the store means the text could not be kept. That is logged and loading
// goes on, so the caller needs no result.
void UserDataManager::KeepAside(const std::string& text, const std::string& why) {
  std::string problem;
  const std::string file = _preferences.KeepAside(kCorruptKey, text, problem);
  if (file.empty()) {
    engine::Log::Errorf("UserDataManager => the stored record ({}) could not be kept aside: {}", why, problem);
    return;
  }
  _keptAside.push_back(file);
  engine::Log::Warningf("UserDataManager => the stored record ({}) is kept in {}", why, file);
}

// Texts kept inside the store were written again with every save; each moves to a file of its own.
void UserDataManager::MoveOldKeptTextsOut() {
  const std::string prefix = kCorruptKey;
  std::vector<std::string> keys;
  // The names are gathered before the loop below deletes keys. The test accepts the label itself
  // or the label plus a dot, so "user_data.corrupt.2" matches and "user_data.corrupted" does not.
  for (const std::string& key : _preferences.Keys())
    if (key == prefix || key.rfind(prefix + ".", 0) == 0) keys.push_back(key);
  if (keys.empty()) return;
  engine::Preferences::Batch batch(_preferences);
  for (const std::string& key : keys) {
    std::string problem;
    const std::string file = _preferences.KeepAside(kCorruptKey, _preferences.GetString(key), problem);
    if (file.empty()) {
      engine::Log::Warningf("UserDataManager => \"{}\" stays in the store: {}", key, problem);
      continue;
    }
    _keptAside.push_back(file);
    engine::Log::Warningf("UserDataManager => \"{}\" moved out of the store into {}", key, file);
    // Deleted only after the text has its own file; a text that could not be moved keeps its key
    // and is tried again at the next load.
    _preferences.DeleteKey(key);
  }
}

void UserDataManager::PayPendingRewardOfLastRun() {
  const engine::Preferences::IntReading pending = _preferences.ReadIntOfAnyType(kPendingRewardKey);
  if (!pending.present) return;
  // A key that is present without a value holds something that is no integer. Zero passes this
  // test, and the credit below then adds nothing and removes the key.
  if (!pending.value || *pending.value < 0) {
    engine::Log::Warningf("UserDataManager => \"{}\" in {} holds {}, not a gold amount; dropped",
                          kPendingRewardKey, _preferences.FilePath(), pending.stored);
    _preferences.DeleteKey(kPendingRewardKey);
    return;
  }
  engine::Log::Warningf("UserDataManager => the last run ended before its reward screen paid; {} gold credited",
                        *pending.value);
  // Amount and earnings are the same here, so the whole debt is paid and nothing stays pending.
  CreditReward(*pending.value, *pending.value);
}

void UserDataManager::AddPendingReward(std::int32_t earnings) {
  if (earnings <= 0) return;
  // Adds to what is already owed: 120 pending and 80 earned store 200. A stored value that is
  // negative or no integer counts as 0 and is overwritten.
  _preferences.SetInt(kPendingRewardKey, ClampedSum(GetPendingReward(), earnings));
}

std::int32_t UserDataManager::GetPendingReward() const {
  const engine::Preferences::IntReading pending = _preferences.ReadIntOfAnyType(kPendingRewardKey);
  return pending.value && *pending.value > 0 ? *pending.value : 0;
}

// The two arguments are separate because the gold paid may differ from the debt it settles: with
// 150 pending, paying 300 for earnings of 100 adds 300 gold and leaves 50 pending. The batch joins
// both changes, so an app that ends in between neither loses the reward nor pays it twice.
void UserDataManager::CreditReward(std::int32_t amount, std::int32_t earnings) {
  engine::Preferences::Batch batch(_preferences);
  // Negative earnings count as 0, so a payment cannot raise the debt; earnings above the debt
  // leave 0.
  const std::int32_t left = ClampedSum(GetPendingReward(), -static_cast<std::int64_t>(std::max(earnings, 0)));
  if (left > 0) _preferences.SetInt(kPendingRewardKey, left);
  else _preferences.DeleteKey(kPendingRewardKey);
  AddGold(amount);
}

void UserDataManager::RegisterUserData() {
  _userData = UserData::Registered();
  Save();
}

// The text is built from the whole record, so each save also carries earlier changes that were
// made in memory only.
void UserDataManager::Save() {
  const std::string json = _userData.ToJson();
  _preferences.SetString(_dataPrefix, json);
  engine::Log::Info("UserDataManager => Save Data - " + ForLog(json));
  if (!_preferences.LastWriteSucceeded())
    engine::Log::Warningf("UserDataManager => the record could not be written to {}; it is kept in memory "
                          "and written again with the next save",
                          _preferences.FilePath());
}

// Empties the whole store, the pending reward included. The record in memory stays as it is, and a
// later save writes it back.
void UserDataManager::DeleteUserData() { _preferences.DeleteAll(); }

// Listeners receive the balance after clamping, and they run before the save, so a record change
// made by a listener is stored with it.
void UserDataManager::AddGold(std::int32_t amount) {
  _userData.Gold = ClampedSum(_userData.Gold, amount);
  OnUserGoldChanged.Invoke(_userData.Gold);
  Save();
}

bool UserDataManager::BuyItem(std::int32_t amount) {
  // A balance equal to the price is enough: 100 gold pays for 100 and leaves 0. A refusal raises
  // no event and writes nothing.
  if (_userData.Gold < amount) return false;
  _userData.Gold = ClampedSum(_userData.Gold, -static_cast<std::int64_t>(amount));
  OnUserGoldChanged.Invoke(_userData.Gold);
  Save();
  return true;
}

void UserDataManager::UpgradeIceSkill() {
  // The glove index is the counter and the level is set from it, so both are equal after an
  // upgrade. There is no upper limit here; the catalogue lookups answer nullptr for a position
  // past the end.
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
  // A first advertisement for an id creates its entry at 0 and raises it to 1. Other upgrade types
  // count nothing.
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

// Returns the new count. It is not saved here, so the count lasts beyond this run only if a later
// save follows.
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
  // Neither price nor ownership is checked, so the caller charges first. An id bought twice is
  // listed twice, which the lookups tolerate because they only search for a match.
  _userData.BoughtShopIceSkins.push_back(itemId);
  Save();
}

void UserDataManager::BuyFireShopItem(std::int32_t itemId) {
  _userData.BoughtShopFireSkins.push_back(itemId);
  Save();
}

// Compares with the stored id alone; unlike GetEquippedShopItemId, it does not ask whether the
// skin is owned.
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
    // No list has a position -1, so the catalogue lookup turns it into nullptr.
    return -1;
  }
  // An equipped id counts only while it is owned: with 0 and 2 owned, a stored 2 gives 2, but a
  // stored 5 falls back to skin 0.
  return std::find(list->begin(), list->end(), equipped) != list->end() ? equipped : 0;
}

void UserDataManager::EquipShopItem(ShopItemType itemType, std::int32_t itemId) {
  if (itemType == ShopItemType::Ice) _userData.EquippedShopIceSkin = itemId;
  else if (itemType == ShopItemType::Fire) _userData.EquippedShopFireSkin = itemId;
  Save();
}

void UserDataManager::IncreaseRewardedSelectedCharacterIndex() {
  _userData.RewardedSelectedCharacterIndex += 1;
  // Steps through 0, 1, 2, 3 and back to 0. The change stays in memory until the next save.
  if (_userData.RewardedSelectedCharacterIndex > 3) _userData.RewardedSelectedCharacterIndex = 0;
}

void UserDataManager::SetSoundState(bool value) {
  _userData.Sound = value;
  // The sink is optional; until one is set, the switch changes only the record.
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
