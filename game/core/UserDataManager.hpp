#pragma once
// Keeps the user record for the whole run: loads it once when constructed, writes the whole record
// back under "user_data" after every change that is meant to last.
//
// A stored record that cannot be read, or only in part, is kept in a file of its own beside the
// store before the next save replaces it. Gold stays within 0 and the 32-bit maximum.
//
// The gold of a won level is owed from the moment the level index moves on: it is stored under
// "pending_reward" in the same write as the index, taken off when the reward screen pays it, and
// paid at the next start if the app ended first (a quit, a crash, the phone closing the app).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/di/Container.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/ShopItemType.hpp"
#include "game/core/UpgradeType.hpp"
#include "game/core/UserData.hpp"

namespace coldsnap {

class UserDataManager {
 public:
  // Loads the stored record (or registers a new one). `preferences` must outlive the manager.
  using Inject = engine::Deps<engine::Preferences>;
  explicit UserDataManager(engine::Preferences& preferences);
  UserDataManager(const UserDataManager&) = delete;
  UserDataManager& operator=(const UserDataManager&) = delete;

  engine::Event<std::int32_t> OnUserGoldChanged;
  engine::Event<std::int32_t> OnIceSkillUpgraded;
  engine::Event<std::int32_t> OnFireSkillUpgraded;

  // The label of the file a damaged stored text is kept in: "<store>.user_data.corrupt-<time>".
  // Older builds kept such texts inside the store under this key (a number appended); they are
  // moved out into files on load.
  static constexpr const char* kCorruptKey = "user_data.corrupt";
  static constexpr const char* kPendingRewardKey = "pending_reward";

  // The audio side sets this so the sound switch reaches the master volume (1 or 0).
  void SetMasterVolumeSink(std::function<void(float)> sink) { _masterVolume = std::move(sink); }

  void LoadUserData();
  void RegisterUserData();
  void Save();
  void DeleteUserData();

  std::int32_t GetGold() const { return _userData.Gold; }
  // Adds `amount` (any sign); the balance stops at 0 and at the 32-bit maximum.
  void AddGold(std::int32_t amount);

  // The reward of a won level not yet paid. Set it inside the store batch that advances the level
  // index; an unpaid one from before is kept (the two add up).
  void AddPendingReward(std::int32_t earnings);
  std::int32_t GetPendingReward() const;
  // Pays `amount` gold for a level whose plain earnings were `earnings` and takes those earnings
  // off the pending reward, in one write.
  void CreditReward(std::int32_t amount, std::int32_t earnings);
  // Saves made while the returned batch is alive reach the disk in one write, so a purchase and
  // what it bought are stored together or not at all.
  [[nodiscard]] engine::Preferences::Batch BatchSaves() { return engine::Preferences::Batch(_preferences); }
  // The files damaged texts were kept in during this run.
  const std::vector<std::string>& KeptAside() const { return _keptAside; }
  bool BuyItem(std::int32_t amount);

  std::int32_t GetIceUpgradeLevel() const { return _userData.IceUpgradeLevelId; }
  std::int32_t GetFireUpgradeLevel() const { return _userData.FireUpgradeLevelId; }
  void UpgradeIceSkill();
  void UpgradeFireSkill();
  void RewardedCompleted(UpgradeType upgradeType, std::int32_t upgradeId);
  std::int32_t GetUpgradeRewardedProgress(UpgradeType upgradeType, std::int32_t upgradeId);

  void RevealUpgradeTutorial();
  bool GetHasUpgradeTutorialRevealed() const { return _userData.HasUpgradeTutorialRevealed; }

  std::int32_t GetRewardedSkinProgressCounter() const { return _userData.RewardedSkinProgressCounter; }
  std::int32_t IncreaseRewardedSkinProgressCounter();
  void ResetRewardedSkinProgressCounter() { _userData.RewardedSkinProgressCounter = 0; }

  std::vector<std::int32_t>& GetBoughtShopFireSkinIds() { return _userData.BoughtShopFireSkins; }
  std::vector<std::int32_t>& GetBoughtShopIceSkinIds() { return _userData.BoughtShopIceSkins; }
  bool HasShopSkinBought(ShopItemType itemType, std::int32_t itemId) const;
  void BuyIceShopItem(std::int32_t itemId);
  void BuyFireShopItem(std::int32_t itemId);
  bool HasShopItemEquipped(ShopItemType itemType, std::int32_t itemId) const;
  std::int32_t GetEquippedShopItemId(ShopItemType itemType) const;
  void EquipShopItem(ShopItemType itemType, std::int32_t itemId);

  std::int32_t GetRewardedSelectedCharacterIndex() const { return _userData.RewardedSelectedCharacterIndex; }
  void IncreaseRewardedSelectedCharacterIndex();

  bool GetSoundState() const { return _userData.Sound; }
  void SetSoundState(bool value);
  bool GetHapticState() const { return _userData.Haptic; }
  void SetHapticState(bool value);

  bool HasFirstSkillCollected() const { return _userData.HasFirstMasterSkillCollected; }
  void FirstSkillCollected();

  void SetHasLastLevelFailed(bool hasFailed);
  bool HasLastLevelFailed() const { return _userData.HasLastLevelFailed; }

  UserData& GetUserData() { return _userData; }

 private:
  void KeepAside(const std::string& text, const std::string& why);
  void MoveOldKeptTextsOut();
  void PayPendingRewardOfLastRun();

  engine::Preferences& _preferences;
  UserData _userData;
  std::function<void(float)> _masterVolume;
  std::vector<std::string> _keptAside;
  static constexpr const char* _dataPrefix = "user_data";
};

}  // namespace coldsnap
