/*
 * Checks the upgrade and shop managers against one user record: the order and price of glove
 * offers, the character index chosen for a level, and buying, rewarded grants and equipping of
 * skins. A test drives a manager, then reads the result back through the manager, the record's
 * fields or the lines logged to events.jsonl. Googletest builds the fixture anew for every TEST_F,
 * so gold, owned skins and logged events do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/services/Analytics.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {
namespace {

// The fixture's managers over the real catalogues, with analytics written to its directory.
class Economy : public ::testing::Test {
 protected:
  // The clock is pinned to zero so that logged events do not depend on when the test runs.
  Economy() { f.run.Analytics().SetClock([] { return std::int64_t{0}; }); }
  std::vector<std::string> Events() const { return f.dir.Lines("events.jsonl"); }

  FreezeFixture f;
  // A reference into the user's own data, so it shows what the managers change without a reload.
  // It has to stay declared after f, because members are initialised in declaration order.
  UserData& record = f.user->GetUserData();
};

TEST_F(Economy, CataloguesHoldNineGlovesPerHandWithRisingCostsAndFreeStartingSkins) {
  const auto& fire = f.upgrades->GetAllFireUpgradeData();
  const auto& ice = f.upgrades->GetAllIceUpgradeData();
  ASSERT_EQ(fire.size(), 9u);
  ASSERT_EQ(ice.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    // The glove types run in step with the index: fire from 1 to 9, ice from 21 to 29. At i = 8
    // the casts give 9 and 29.
    EXPECT_EQ(fire[i].GloveType, static_cast<GloveType>(1 + i));
    EXPECT_EQ(ice[i].GloveType, static_cast<GloveType>(21 + i));
    EXPECT_EQ(fire[i].Glove, Glove::Fire);
    EXPECT_EQ(ice[i].Glove, Glove::Ice);
    // The first pair compared is entry 2 against entry 1, so nothing is asked of the price of
    // entry 1 relative to entry 0.
    if (i > 1) {
      EXPECT_GT(fire[i].Cost, fire[i - 1].Cost);
      EXPECT_GT(ice[i].Cost, ice[i - 1].Cost);
    }
  }
  EXPECT_EQ(ice[1].GloveType, GloveType::Ice2) << "the first offer is the free glove";
  const auto& fireSkins = f.shop->GetAllFireShopData();
  const auto& iceSkins = f.shop->GetAllIceShopData();
  ASSERT_FALSE(fireSkins.empty());
  ASSERT_FALSE(iceSkins.empty());
  EXPECT_EQ(fireSkins[0].Cost, 0);
  EXPECT_EQ(iceSkins[0].Cost, 0);
  for (const auto& s : fireSkins) EXPECT_FALSE(s.FireVFXPrefab.empty());
  // Only neighbours are compared, so an id that came back further down the list would still pass.
  for (std::size_t i = 1; i < iceSkins.size(); ++i) EXPECT_NE(iceSkins[i].IceLaserId, iceSkins[i - 1].IceLaserId);
  EXPECT_TRUE(std::any_of(iceSkins.begin(), iceSkins.end(), [](const ShopData& s) { return s.IsRVType; }));
}

TEST_F(Economy, OffersAlternateIceThenFireFromAFreshRecord) {
  // The expectations here compare addresses: the manager hands out pointers to its own catalogue
  // entries, not copies. Entry 0 is the glove already worn, so the first offer is entry 1.
  const UpgradeData* first = f.upgrades->GetAvailableNextUpgradeData();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, f.upgrades->GetIceUpgradeData(1));
  f.upgrades->UpgradeIceSkill();
  EXPECT_EQ(f.upgrades->GetAvailableNextUpgradeData(), f.upgrades->GetFireUpgradeData(1));
  f.upgrades->UpgradeFireSkill();
  // One step for each hand brings the turn back to ice, now at entry 2.
  EXPECT_EQ(f.upgrades->GetAvailableNextUpgradeData(), f.upgrades->GetIceUpgradeData(2));
  EXPECT_EQ(f.upgrades->GetIceUpgradeData(), f.upgrades->GetIceUpgradeData(1)) << "the worn glove";
  EXPECT_EQ(record.RewardedSelectedCharacterIndex, 2);
  EXPECT_FLOAT_EQ(f.upgrades->GetFreezeDuration(4.5f), 4.5f);
}

TEST_F(Economy, ASequenceUsedUpOffersNothingEvenWhenTheOtherHandHasSteps) {
  TempDir root;
  std::filesystem::create_directories(root.Path() + "/assets/resources");
  // A cut-down catalogue with four fire gloves and two ice gloves, written before the manager is
  // built on it, so that both ends can be reached in a few steps.
  root.Write("assets/resources/UpgradeData.json", R"({
    "_fireUpgrades": [{"Glove": 0, "GloveType": 1}, {"Glove": 0, "GloveType": 2}, {"Glove": 0, "GloveType": 3},
                      {"Glove": 0, "GloveType": 4}],
    "_iceUpgrades": [{"Glove": 1, "GloveType": 21}, {"Glove": 1, "GloveType": 22}]})");
  engine::Assets small(root.Path());
  UpgradeManager upgrades(*f.user, *f.levelManager, small);
  // The hand starts at entry 0 of four, so three upgrades lead through 1 and 2 to 3, the last
  // entry, and the fourth lookup has nothing to return.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(upgrades.GetNextFireUpgradeData(), nullptr);
    upgrades.UpgradeFireSkill();
  }
  EXPECT_EQ(upgrades.GetNextFireUpgradeData(), nullptr);
  // The three fire steps leave the ice hand where it was, with entry 1 still to come.
  EXPECT_EQ(upgrades.GetNextIceUpgradeData(), upgrades.GetIceUpgradeData(1));
  // With two ice entries, this single step already reaches the last one.
  upgrades.UpgradeIceSkill();
  EXPECT_EQ(upgrades.GetAvailableNextUpgradeData(), nullptr) << "ice's turn, and ice is used up";
}

TEST(UpgradeCharacterIndex, CyclesEveryThreeLevelsAndSkipsTheCharacterJustShown) {
  // The cases fit k / 3 modulo 4 wherever that differs from the selected index: 13 / 3 is 4, which
  // wraps to 0. Where the two are equal a neighbour is expected instead, with 0 and 3 counted as
  // neighbours: 7 / 3 is 2, so with 2 selected the answer is 3.
  struct Case {
    int k, selected, expected;
  } cases[] = {{7, 2, 3}, {7, 3, 2}, {12, 3, 0}, {12, 0, 3}, {1, 0, 1}, {3, 1, 0}, {4, 0, 1}, {13, 2, 0},
               {69, 2, 3}, {0, 0, 3}, {0, 3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeManager::CharacterIndexFor(c.k, c.selected), c.expected) << "k " << c.k << " selected " << c.selected;
  // Sweeps all 280 pairs for the two rules that hold whatever the cycle does: the result is a
  // valid index from 0 to 3, and it is not the one just selected.
  for (int k = 0; k < 70; ++k)
    for (int s = 0; s < 4; ++s) {
      const int r = UpgradeManager::CharacterIndexFor(k, s);
      EXPECT_TRUE(r >= 0 && r <= 3 && r != s) << k;
    }
}

TEST_F(Economy, CharacterIndexReadsTheStoredLevelIndex) {
  // The same answer is expected as for k 12 with 3 selected in the table above, this time through
  // the level manager and the record instead of arguments.
  f.levelManager->SetLevelIndex(70 + 12);
  record.RewardedSelectedCharacterIndex = 3;
  EXPECT_EQ(f.upgrades->GetAvailableNextCharacterIndex(), 0);
}

TEST_F(Economy, BuyingAtExactlyThePriceSucceedsAndOneGoldLessChangesNothing) {
  const ShopData& skin = f.shop->GetAllIceShopData()[1];
  ASSERT_GT(skin.Cost, 0);
  // Sets the level_id that the purchase event is expected to carry below.
  f.levelManager->SetLevelIndex(4);
  // One gold short: the refused purchase must leave the gold, the owned list and the event log as
  // they were.
  f.user->AddGold(skin.Cost - 1);
  f.shop->BuyItem(skin, 1);
  EXPECT_EQ(f.user->GetGold(), skin.Cost - 1);
  EXPECT_FALSE(f.shop->HasItemBought(ShopItemType::Ice, 1));
  EXPECT_TRUE(Events().empty());
  // Brings the balance to exactly the price, which has to be enough and leaves 0.
  f.user->AddGold(1);
  f.shop->BuyItem(skin, 1);
  EXPECT_EQ(f.user->GetGold(), 0);
  EXPECT_TRUE(f.shop->HasItemBought(ShopItemType::Ice, 1));
  ASSERT_EQ(Events().size(), 1u);
  // The logged balance is the one after the charge, 0 and not the price. The text is matched as a
  // raw substring, so the order of the keys matters too.
  EXPECT_NE(Events()[0].find(R"("name":"shop_buy_ice_item","parameters":{"balance":0,"shop_buy_ice_item":1,"level_id":4})"),
            std::string::npos)
      << Events()[0];
  // Ownership is not checked: a second purchase charges again and lists the id twice.
  f.user->AddGold(skin.Cost);
  f.shop->BuyItem(skin, 1);
  EXPECT_EQ(f.user->GetGold(), 0);
  EXPECT_EQ(std::count(record.BoughtShopIceSkins.begin(), record.BoughtShopIceSkins.end(), 1), 2);
}

TEST_F(Economy, RewardedSkinsAreGrantedFreeAndNeverCountAsBuyable) {
  const auto& fire = f.shop->GetAllFireShopData();
  auto rv = std::find_if(fire.begin(), fire.end(), [](const ShopData& s) { return s.IsRVType; });
  ASSERT_NE(rv, fire.end());
  // A skin's id is its position in the catalogue, so it is worked out from the iterator.
  const int id = static_cast<int>(rv - fire.begin());
  f.shop->RVItem(*rv, id);
  EXPECT_TRUE(f.shop->HasItemBought(ShopItemType::Fire, id));
  EXPECT_NE(Events().at(0).find(R"("shop_buy_fire_item":)" + std::to_string(id)), std::string::npos);
  // With no gold only free rewarded skins are left unowned: nothing is buyable.
  EXPECT_FALSE(f.shop->HasAnyBuyableItem(ShopItemType::Ice));
  EXPECT_FALSE(f.shop->HasAnyBuyableItem());
  // Gold equal to the price of one ice skin is enough to turn both the per-hand answer and the
  // overall answer to true.
  f.user->AddGold(f.shop->GetAllIceShopData()[1].Cost);
  EXPECT_TRUE(f.shop->HasAnyBuyableItem(ShopItemType::Ice));
  EXPECT_TRUE(f.shop->HasAnyBuyableItem());
  // A value outside the known item types is answered with false.
  EXPECT_FALSE(f.shop->HasAnyBuyableItem(static_cast<ShopItemType>(7)));
}

TEST_F(Economy, EquipRaisesOnItemEquippedAfterTheRecordIsSaved) {
  EXPECT_EQ(f.shop->GetEquippedItem(ShopItemType::Fire), &f.shop->GetAllFireShopData()[0]);
  EXPECT_EQ(f.shop->GetEquippedItem(static_cast<ShopItemType>(7)), nullptr);
  const ShopData& skin = f.shop->GetAllFireShopData()[2];
  // Granted first and without gold, so the skin is owned by the time it is equipped.
  f.shop->RVItem(skin, 2);
  std::string storedAtEvent;
  const ShopData* equippedAtEvent = nullptr;
  // The handler records what a listener would see at the moment of the event. Checking after
  // EquipItem returns could not tell whether the save came before or after the event.
  f.shop->OnItemEquipped.Subscribe([&] {
    storedAtEvent = f.prefs->GetString("user_data");
    equippedAtEvent = f.shop->GetEquippedItem(ShopItemType::Fire);
  });
  f.shop->EquipItem(skin, 2);
  EXPECT_EQ(equippedAtEvent, &skin);
  EXPECT_NE(storedAtEvent.find(R"("EquippedShopFireSkin":2)"), std::string::npos);
  EXPECT_TRUE(f.shop->HasItemEquipped(ShopItemType::Fire, 2));
  // The grant above logged an event as well, so the equip event is looked for in the last line.
  EXPECT_NE(Events().back().find(R"("name":"shop_equipped_fire_item","parameters":{"shop_equipped_fire_item":2,"level_id":0})"),
            std::string::npos)
      << Events().back();
}

}  // namespace
}  // namespace coldsnap::test
