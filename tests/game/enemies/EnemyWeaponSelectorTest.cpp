/*
 * Checks how the enemy weapon selector classifies, finds, shows and hides the weapons below an
 * enemy. Each test calls Build for an enemy with one weapon per asset, then compares the
 * selector's answers with `weapons`, which holds the same weapons in the order of the assets
 * passed in. Selection and visibility are checked separately, because hiding a weapon changes only
 * the second.
 */
#include "game/enemies/EnemyWeaponSelector.hpp"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"

namespace coldsnap {
namespace {

class EnemyWeaponSelectorTest : public ::testing::Test {
 protected:
  // Root with weapons of the given assets (nullptr: no asset), all inactive unless `active`.
  EnemyWeaponSelector& Build(std::vector<const WeaponType_SO*> assets, int active = -1) {
    auto& root = rt.ActiveScene().CreateObject("Enemy");
    root.SetActive(false);
    auto& hand = rt.ActiveScene().CreateObject("mixamorig:RightHand", &root.GetTransform());
    for (std::size_t i = 0; i < assets.size(); ++i) {
      auto& w = rt.ActiveScene().CreateObject("W" + std::to_string(i), &hand.GetTransform());
      w.AddComponent<WeaponClass>()._weaponType_SO = assets[i];
      w.SetActive(static_cast<int>(i) == active);
      // Build appends and never clears, so a second call in the same test would shift the indices
      // the tests rely on.
      weapons.push_back(w.GetComponent<WeaponClass>());
    }
    auto& sel = root.AddComponent<EnemyWeaponSelector>();
    root.SetActive(true);
    return sel;
  }
  engine::Runtime rt;
  std::vector<WeaponClass*> weapons;
  // Weapons point to these assets, so they are fixture members that live through the whole test
  // body.
  WeaponType_SO hammer{WeaponClassEnum::Heavy, WeaponEnum::Hammer};
  WeaponType_SO axe{WeaponClassEnum::Medium, WeaponEnum::Axe};
  WeaponType_SO knife{WeaponClassEnum::Light, WeaponEnum::RamboKnife};
};

TEST_F(EnemyWeaponSelectorTest, WeaponWithoutAssetIsHeavyAndMatchesAsAnAxe) {
  auto& sel = Build({&hammer, &axe, nullptr}, 0);
  EXPECT_EQ(weapons[2]->GetWeaponClass(), WeaponClassEnum::Heavy);
  EXPECT_EQ(weapons[2]->GetWeaponType(), WeaponEnum::Axe);
  // The fallback mixes Heavy with Axe, while the real axe is Medium. The weapon without an asset
  // is therefore grouped with the hammer by class, yet a lookup by type finds weapons[1].
  EXPECT_EQ(sel.GetWeapon(weapons[2]), weapons[1]);  // first entry of the same type
  EXPECT_EQ(sel.GetWeapon(nullptr), nullptr);
  EXPECT_EQ(sel.AllWeapons().size(), 3u);  // inactive ones included
  EXPECT_EQ(sel.GetWeaponsByClass(WeaponClassEnum::Heavy), (std::vector<WeaponClass*>{weapons[0], weapons[2]}));
}

TEST_F(EnemyWeaponSelectorTest, SelectClosesTheOthersAndHideKeepsTheSelection) {
  auto& sel = Build({&hammer, &axe, &knife}, 0);
  EXPECT_EQ(sel.SelectedWeapon(), weapons[0]);  // first active one
  sel.SelectWeapon(weapons[2]);
  EXPECT_FALSE(weapons[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(weapons[2]->GetGameObject().ActiveSelf());
  sel.HideSelectedWeapon();
  EXPECT_FALSE(weapons[2]->GetGameObject().ActiveSelf());
  // Hiding only deactivates the object; the reference stays, so the weapon's class can still be
  // read until Deselect clears it.
  EXPECT_EQ(sel.SelectedWeapon(), weapons[2]);
  EXPECT_EQ(sel.SelectedWeapon()->GetWeaponClass(), WeaponClassEnum::Light);
  sel.Deselect();
  EXPECT_EQ(sel._selectedWeapon.Get(), nullptr);
}

TEST_F(EnemyWeaponSelectorTest, AllWeaponsInactiveSelectsNoneAndHidingDoesNothing) {
  auto& sel = Build({&hammer, &axe});
  EXPECT_EQ(sel.SelectedWeapon(), nullptr);
  // Both calls have to tolerate an empty selection, and neither may activate a weapon as a side
  // effect.
  sel.HideSelectedWeapon();
  sel.Deselect();
  for (auto* w : weapons) EXPECT_FALSE(w->GetGameObject().ActiveSelf());
  WeaponClass* other = weapons[0];
  sel.SelectWeapon(other);
  EXPECT_EQ(sel.SelectedWeapon(), weapons[0]);
  EXPECT_TRUE(weapons[0]->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace coldsnap
