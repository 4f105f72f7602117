/*
 * Checks how the player's record is loaded, changed and saved by UserDataManager over a real
 * Preferences store in a temp directory. Constructing a manager is what loads the stored text,
 * registers a new record or repairs a damaged one, so the tests prepare the store first and build
 * the manager after. They then compare the manager's getters with the JSON under "user_data" and
 * with the captured log, because some changes are saved at once and others wait in memory for a
 * later save. A restart is played by reopening the store from the same file and building another
 * manager.
 */
#include "game/core/UserDataManager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

// Binary mode keeps line endings as they are, so kept texts can be compared byte for byte.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exact text of a newly registered record. Tests compare it whole, so a renamed, added or
// reordered field shows up here. Its lists hold skin 0 and its switches are on, unlike a record
// that is loaded with those keys missing.
const char* kRegistered =
    R"({"Gold":0,"IceUpgradeLevelId":0,"FireUpgradeLevelId":0,"IceUpgradeRewardedProgress":{},)"
    R"("FireUpgradeRewardedProgress":{},"BoughtShopFireSkins":[0],"BoughtShopIceSkins":[0],)"
    R"("EquippedShopIceSkin":0,"EquippedShopFireSkin":0,"HasUpgradeTutorialRevealed":false,)"
    R"("RewardedSkinProgressCounter":0,"Haptic":true,"Sound":true,"HasFirstMasterSkillCollected":false,)"
    R"("RewardedFireGloveIndex":0,"RewardedIceGloveIndex":0,"RewardedSelectedCharacterIndex":0,)"
    R"("HasLastLevelFailed":false})";

class UserDataManagerTest : public ::testing::Test {
 protected:
  // Opens the same file each time. In `prefs = OpenStore()` the new store is opened before the old
  // one is destroyed, and a manager built on the old store must not be used after that, since it
  // was given a reference to it.
  std::unique_ptr<engine::Preferences> OpenStore() {
    return std::make_unique<engine::Preferences>(dir.File("prefs.json"));
  }
  // A manager over a store that already holds `text` under "user_data".
  std::unique_ptr<UserDataManager> WithStored(const std::string& text) {
    // The text has to be in the store before the manager exists, because the constructor reads it.
    prefs->SetString("user_data", text);
    return std::make_unique<UserDataManager>(*prefs);
  }

  // Declared before prefs, whose initializer asks it for the file path; the reverse order of
  // destruction also closes the store before the directory is removed.
  test::TempDir dir;
  std::unique_ptr<engine::Preferences> prefs = OpenStore();
  engine::LogCapture log;
};

TEST_F(UserDataManagerTest, FreshInstallRegistersAndStoresTheRecordInFieldOrder) {
  UserDataManager manager(*prefs);
  ASSERT_TRUE(prefs->HasKey("user_data"));
  EXPECT_EQ(prefs->GetString("user_data"), kRegistered);
  EXPECT_TRUE(manager.GetSoundState());
  EXPECT_TRUE(manager.GetHapticState());
  EXPECT_EQ(manager.GetBoughtShopFireSkinIds(), std::vector<std::int32_t>{0});
  EXPECT_EQ(manager.GetBoughtShopIceSkinIds(), std::vector<std::int32_t>{0});
  EXPECT_TRUE(log.Contains(std::string("UserDataManager => Save Data - ") + kRegistered));

  // The store survives a restart of the app: a new run loads instead of registering.
  prefs = OpenStore();
  log.Clear();
  UserDataManager again(*prefs);
  EXPECT_TRUE(log.Contains(std::string("UserDataManager => Load Data - ") + kRegistered));
  // Loading a sound record must not write it back.
  EXPECT_FALSE(log.Contains("Save Data"));
}

TEST_F(UserDataManagerTest, MissingKeysKeepConstructionDefaultsAndAbsentListsLoadEmpty) {
  auto manager = WithStored(R"({"Gold":40,"BoughtShopFireSkins":[0,2],"Unknown":{"x":1}})");
  EXPECT_EQ(manager->GetGold(), 40);
  EXPECT_TRUE(manager->GetBoughtShopIceSkinIds().empty());  // not the registration list [0]
  EXPECT_EQ(manager->GetBoughtShopFireSkinIds(), (std::vector<std::int32_t>{0, 2}));
  EXPECT_FALSE(manager->GetSoundState());  // construction default, not the registration value
  EXPECT_FALSE(manager->HasShopSkinBought(ShopItemType::Ice, 0));
  // Loading alone does not write; the repaired record reaches the store with the next save.
  EXPECT_EQ(prefs->GetString("user_data"), R"({"Gold":40,"BoughtShopFireSkins":[0,2],"Unknown":{"x":1}})");
  // Any saving change will do here. The save writes the whole record from its known fields, so the
  // absent list appears as [] and the unknown key is lost.
  manager->AddGold(1);
  EXPECT_NE(prefs->GetString("user_data").find(R"("BoughtShopIceSkins":[],)"), std::string::npos);
  EXPECT_EQ(prefs->GetString("user_data").find("Unknown"), std::string::npos);
}

TEST_F(UserDataManagerTest, BuyItemNeedsTheFullPriceAndChangesNothingWhenShort) {
  struct Case {
    int gold;
    bool bought;
    int left;
    int raised;
  };
  // The price is 100 in both rows: 100 gold pays it exactly and leaves 0, while 99 is one short
  // and stays 99 with no event raised.
  for (const Case c : {Case{100, true, 0, 1}, Case{99, false, 99, 0}}) {
    SCOPED_TRACE(c.gold);
    // Empties the store so that each row's manager registers a new record.
    prefs->DeleteAll();
    UserDataManager manager(*prefs);
    // Sets the balance directly on the record, which needs its own Save. The subscription comes
    // later, so raised counts only what BuyItem does.
    manager.GetUserData().Gold = c.gold;
    manager.Save();
    const std::string before = prefs->GetString("user_data");
    int raised = 0, balance = -1;
    manager.OnUserGoldChanged.Subscribe([&](std::int32_t g) { ++raised, balance = g; });
    EXPECT_EQ(manager.BuyItem(100), c.bought);
    EXPECT_EQ(manager.GetGold(), c.left);
    EXPECT_EQ(raised, c.raised);
    if (c.bought) {
      EXPECT_EQ(balance, 0);
      EXPECT_NE(prefs->GetString("user_data").find(R"({"Gold":0,)"), std::string::npos);
    } else {
      // The whole text is compared, so a refused purchase may not alter any other field either.
      EXPECT_EQ(prefs->GetString("user_data"), before);
    }
  }
}

TEST_F(UserDataManagerTest, GloveUpgradesCountSkippedOffers) {
  UserDataManager manager(*prefs);
  // The glove reward screen's skip adds to the index directly and saves.
  manager.GetUserData().RewardedFireGloveIndex += 2;
  manager.Save();
  int raised = -1;
  manager.OnFireSkillUpgraded.Subscribe([&](std::int32_t id) { raised = id; });
  manager.UpgradeFireSkill();
  // The upgrade adds one level plus the two skipped offers: 0 + 1 + 2 = 3. The event carries the
  // new level, and the ice side stays at 0.
  EXPECT_EQ(manager.GetFireUpgradeLevel(), 3);
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(manager.GetIceUpgradeLevel(), 0);
  EXPECT_NE(prefs->GetString("user_data").find(R"("FireUpgradeLevelId":3,)"), std::string::npos);
}

TEST_F(UserDataManagerTest, ProgressMapsAreObjectsKeyedByDecimalText) {
  {
    // The inner block ends this manager before the reload, so the counts read back below can come
    // only from the store.
    UserDataManager manager(*prefs);
    manager.RewardedCompleted(UpgradeType::Ice, 2);
    manager.RewardedCompleted(UpgradeType::Ice, 2);
    manager.RewardedCompleted(UpgradeType::Ice, 2);
    manager.RewardedCompleted(UpgradeType::FireRate, 10);
    manager.RewardedCompleted(static_cast<UpgradeType>(7), 1);  // unknown type: only saves
  }
  const std::string stored = prefs->GetString("user_data");
  EXPECT_NE(stored.find(R"("IceUpgradeRewardedProgress":{"2":3},)"), std::string::npos) << stored;
  EXPECT_NE(stored.find(R"("FireUpgradeRewardedProgress":{"10":1},)"), std::string::npos) << stored;

  UserDataManager reloaded(*prefs);
  EXPECT_EQ(reloaded.GetUpgradeRewardedProgress(UpgradeType::Ice, 2), 3);
  EXPECT_EQ(reloaded.GetUpgradeRewardedProgress(UpgradeType::FireRate, 10), 1);
  // Any type but Ice reads the fire map; a missing id is added with 0 in memory only.
  EXPECT_EQ(reloaded.GetUpgradeRewardedProgress(static_cast<UpgradeType>(7), 10), 1);
  EXPECT_EQ(reloaded.GetUpgradeRewardedProgress(UpgradeType::Ice, 5), 0);
  EXPECT_EQ(reloaded.GetUserData().IceUpgradeRewardedProgress.count(5), 1u);
  EXPECT_EQ(prefs->GetString("user_data"), stored);
}

TEST_F(UserDataManagerTest, SkinOwnershipAndEquipping) {
  UserDataManager manager(*prefs);
  manager.BuyIceShopItem(3);
  manager.BuyIceShopItem(3);  // a duplicate is not refused
  // The leading 0 is the skin every registered record starts with.
  EXPECT_EQ(manager.GetBoughtShopIceSkinIds(), (std::vector<std::int32_t>{0, 3, 3}));
  EXPECT_TRUE(manager.HasShopSkinBought(ShopItemType::Ice, 3));
  EXPECT_FALSE(manager.HasShopSkinBought(ShopItemType::Fire, 3));
  // Both lists own skin 0, so the refusal here is due to the unknown type and not to the id.
  EXPECT_FALSE(manager.HasShopSkinBought(static_cast<ShopItemType>(2), 0));

  manager.EquipShopItem(ShopItemType::Ice, 5);  // not owned
  EXPECT_TRUE(manager.HasShopItemEquipped(ShopItemType::Ice, 5));
  // Equipping an id that was not bought leaves the registered 0 in place; the owned id 3 then
  // replaces it.
  EXPECT_EQ(manager.GetEquippedShopItemId(ShopItemType::Ice), 0);
  manager.EquipShopItem(ShopItemType::Ice, 3);
  EXPECT_EQ(manager.GetEquippedShopItemId(ShopItemType::Ice), 3);
  // An unknown type answers -1, which cannot be mistaken for skin 0.
  EXPECT_EQ(manager.GetEquippedShopItemId(static_cast<ShopItemType>(2)), -1);
  EXPECT_NE(prefs->GetString("user_data").find(R"("EquippedShopIceSkin":3,)"), std::string::npos);
}

TEST_F(UserDataManagerTest, CountersThatRelyOnALaterSave) {
  UserDataManager manager(*prefs);
  const std::string stored = prefs->GetString("user_data");
  // The index runs from 0 to 3: three increases reach 3, and the fourth wraps it back to 0.
  for (int i = 0; i < 3; ++i) manager.IncreaseRewardedSelectedCharacterIndex();
  EXPECT_EQ(manager.GetRewardedSelectedCharacterIndex(), 3);
  manager.IncreaseRewardedSelectedCharacterIndex();
  EXPECT_EQ(manager.GetRewardedSelectedCharacterIndex(), 0);
  EXPECT_EQ(manager.IncreaseRewardedSkinProgressCounter(), 1);
  // Neither counter saves by itself, so a restart at this point would lose both changes.
  EXPECT_EQ(prefs->GetString("user_data"), stored);
  // A save writes the whole record, so switching the haptics also carries the waiting counter into
  // the store.
  manager.SetHapticState(false);
  EXPECT_NE(prefs->GetString("user_data").find(R"("RewardedSkinProgressCounter":1,"Haptic":false,)"),
            std::string::npos);
}

TEST_F(UserDataManagerTest, SoundSwitchDrivesTheMasterVolume) {
  UserDataManager manager(*prefs);
  // Starts at a value the switch does not send, so the 0 below proves that the sink was called.
  float volume = -1;
  manager.SetMasterVolumeSink([&](float v) { volume = v; });
  manager.SetSoundState(false);
  EXPECT_EQ(volume, 0.0f);
  manager.SetSoundState(true);
  EXPECT_EQ(volume, 1.0f);
}

TEST_F(UserDataManagerTest, UnreadableRecordIsKeptAsideInAFileAndANewOneRegistered) {
  // Four ways to be unreadable: a cut-off object, text that is not JSON, valid JSON that is not an
  // object, and nothing at all. Each leads to a new record, with the old text moved to a file.
  for (const char* text : {"{\"Gold\":12", "not json", "[1,2]", ""}) {
    SCOPED_TRACE(text);
    prefs->DeleteAll();
    log.Clear();
    auto manager = WithStored(text);
    EXPECT_EQ(prefs->GetString("user_data"), kRegistered);
    ASSERT_EQ(manager->KeptAside().size(), 1u);
    EXPECT_EQ(ReadFile(manager->KeptAside()[0]), text);
    EXPECT_FALSE(prefs->HasKey(UserDataManager::kCorruptKey));  // not inside the store
    EXPECT_TRUE(manager->GetSoundState());
    EXPECT_TRUE(log.Contains("cannot be read"));
  }
}

TEST_F(UserDataManagerTest, TextsKeptInsideTheStoreByOlderBuildsMoveOutIntoFiles) {
  prefs->SetString("user_data.corrupt", "broken one");
  prefs->SetString("user_data.corrupt.2", "broken two");
  auto manager = WithStored(kRegistered);
  // The stored record itself is readable, so the two files can come only from the two old keys, in
  // the order of their numbering.
  ASSERT_EQ(manager->KeptAside().size(), 2u);
  EXPECT_EQ(ReadFile(manager->KeptAside()[0]), "broken one");
  EXPECT_EQ(ReadFile(manager->KeptAside()[1]), "broken two");
  // Distinct paths matter, because the second text would otherwise overwrite the first.
  EXPECT_NE(manager->KeptAside()[0], manager->KeptAside()[1]);
  EXPECT_FALSE(prefs->HasKey("user_data.corrupt"));
  EXPECT_FALSE(prefs->HasKey("user_data.corrupt.2"));
}

TEST_F(UserDataManagerTest, WrongKindsOfValueKeepTheRestOfTheRecord) {
  const std::string text =
      R"({"Gold":250,"Sound":"yes","BoughtShopIceSkins":[0,"x"],"IceUpgradeRewardedProgress":{"a":1},)"
      R"("FireUpgradeLevelId":4.5,"EquippedShopFireSkin":99999999999})";
  auto manager = WithStored(text);
  EXPECT_EQ(manager->GetGold(), 250);  // progress is not thrown away for one bad field
  EXPECT_FALSE(manager->GetSoundState());
  // One bad entry drops the whole list, including the valid 0 before it; the map with the key "a"
  // is emptied in the same way.
  EXPECT_TRUE(manager->GetBoughtShopIceSkinIds().empty());
  EXPECT_TRUE(manager->GetUserData().IceUpgradeRewardedProgress.empty());
  // 4.5 is not a whole number and 99999999999 does not fit into 32 bits, so both fields fall back
  // to 0 and are not rounded or cut.
  EXPECT_EQ(manager->GetFireUpgradeLevel(), 0);
  EXPECT_EQ(manager->GetUserData().EquippedShopFireSkin, 0);
  // Problems are logged by their path in the JSON; "/BoughtShopIceSkins/1" is the second entry,
  // the "x".
  for (const char* field : {"/Sound", "/BoughtShopIceSkins/1", "/IceUpgradeRewardedProgress/a",
                            "/FireUpgradeLevelId", "/EquippedShopFireSkin"})
    EXPECT_TRUE(log.Contains(field)) << field;
  // The original text is kept, since the next save replaces it.
  ASSERT_EQ(manager->KeptAside().size(), 1u);
  EXPECT_EQ(ReadFile(manager->KeptAside()[0]), text);
}

TEST_F(UserDataManagerTest, GoldStaysBetweenZeroAndTheTopOfItsRange) {
  // 47 below the top of the 32-bit range, so adding 1000 must stop at 2147483647 and not wrap to a
  // negative balance.
  auto manager = WithStored(R"({"Gold":2147483600})");
  manager->AddGold(1000);
  EXPECT_EQ(manager->GetGold(), 2147483647);
  manager->AddGold(2147483647);
  EXPECT_EQ(manager->GetGold(), 2147483647);
  EXPECT_TRUE(manager->BuyItem(2147483647));
  EXPECT_EQ(manager->GetGold(), 0);
  // Written as a subtraction because 2147483648 does not fit an int literal; the result is the
  // lowest int. A balance of 0 stays 0 under it.
  manager->AddGold(-2147483647 - 1);
  EXPECT_EQ(manager->GetGold(), 0);
  EXPECT_FALSE(manager->BuyItem(1));
}

TEST_F(UserDataManagerTest, AnOwedRewardIsPaidOnceWhetherTheRewardScreenOrTheNextStartPaysIt) {
  auto manager = WithStored(R"({"Gold":100})");
  // Two won levels whose screens never paid: the owed amounts add up.
  manager->AddPendingReward(70);
  manager->AddPendingReward(30);
  // 70 + 30, written to the store under its own key and not yet part of the gold.
  EXPECT_EQ(prefs->GetInt(UserDataManager::kPendingRewardKey), 100);
  // A reward screen pays a multiplied 150 for plain earnings of 30: 70 stay owed.
  manager->CreditReward(150, 30);
  // The full 150 goes to the gold, 100 + 150 = 250, but only the plain 30 comes off the debt, 100
  // - 30 = 70.
  EXPECT_EQ(manager->GetGold(), 250);
  EXPECT_EQ(manager->GetPendingReward(), 70);
  // The app ends; the next start pays the rest, in the same write that clears the debt.
  prefs = OpenStore();
  log.Clear();
  UserDataManager restarted(*prefs);
  // 250 + 70 = 320, paid by the constructor with no reward screen involved.
  EXPECT_EQ(restarted.GetGold(), 320);
  EXPECT_FALSE(prefs->HasKey(UserDataManager::kPendingRewardKey));
  EXPECT_TRUE(log.Contains("70 gold credited"));
  prefs = OpenStore();
  UserDataManager again(*prefs);
  // The key is gone by now, so a further start adds nothing.
  EXPECT_EQ(again.GetGold(), 320);
  // A damaged owed amount is dropped with a word, not paid.
  prefs->SetString(UserDataManager::kPendingRewardKey, "lots");
  log.Clear();
  UserDataManager damaged(*prefs);
  EXPECT_EQ(damaged.GetGold(), 320);
  EXPECT_TRUE(log.Contains("not a gold amount"));
}

TEST_F(UserDataManagerTest, DeleteUserDataEmptiesTheStoreButKeepsTheRecordInMemory) {
  UserDataManager manager(*prefs);
  manager.AddGold(30);
  prefs->SetInt("_levelIndex", 4);
  // Clears the whole store, the level index included, and not just the record.
  manager.DeleteUserData();
  EXPECT_FALSE(prefs->HasKey("user_data"));
  EXPECT_FALSE(prefs->HasKey("_levelIndex"));
  EXPECT_EQ(manager.GetGold(), 30);
  // The next saving change writes the record held in memory back to the store: 30 - 5 = 25.
  manager.AddGold(-5);  // any sign
  EXPECT_NE(prefs->GetString("user_data").find(R"({"Gold":25,)"), std::string::npos);
}

}  // namespace
}  // namespace coldsnap
