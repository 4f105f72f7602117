/*
 * Checks that the enemy skin selector takes over the skin already shown, swaps skins by type, and
 * that the skin and weapon assets agree with their enums. The first test builds a small enemy
 * whose skins are child objects, wakes it, and then reads back both the selection and which
 * objects are active. The second loads assets by name and compares each stored enum value with its
 * place in a list.
 */
#include "game/enemies/EnemySkinSelector.hpp"

#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/enemies/WeaponType_SO.hpp"

namespace coldsnap {
namespace {

TEST(EnemySkinSelector, StartPicksTheShownSkinAndSelectSwapsBySkinType) {
  engine::Runtime rt;
  SkinType_SO fat{SkinClassEnum::Fat, SkinEnum::tovinRus8}, skinny{SkinClassEnum::Skinny, SkinEnum::tovinJap2},
      fat2{SkinClassEnum::Fat, SkinEnum::tovinUk8};
  auto& root = rt.ActiveScene().CreateObject("Enemy");
  // The root stays inactive until its skins and the selector are attached, so the selector wakes
  // to a complete tree.
  root.SetActive(false);
  std::vector<SkinClass*> skins;
  for (const SkinType_SO* a : {&fat, &skinny, &fat2}) {
    auto& s = rt.ActiveScene().CreateObject("Skin", &root.GetTransform());
    s.AddComponent<SkinClass>().skinTypeSO = a;
    // Only index 1 starts active, so a selector that simply took the first child would fail the
    // check below.
    s.SetActive(a == &skinny);
    skins.push_back(s.GetComponent<SkinClass>());
  }
  auto& sel = root.AddComponent<EnemySkinSelector>();
  root.SetActive(true);
  rt.Frame(0.02f);
  EXPECT_EQ(sel.SelectedSkinClass(), skins[1]);
  EXPECT_EQ(sel.FatSkins().size(), 3u);
  EXPECT_EQ(sel.GetSkinsByClass(SkinClassEnum::Fat), (std::vector<SkinClass*>{skins[0], skins[2]}));

  // skins[0] is Fat as well, so a match on body class alone would stop at the wrong skin.
  sel.SelectSkin(skins[2]);
  EXPECT_EQ(sel.SelectedSkinClass(), skins[2]);
  EXPECT_TRUE(skins[2]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(skins[1]->GetGameObject().ActiveSelf());

  SkinClass* missing = &rt.ActiveScene().CreateObject("Other").AddComponent<SkinClass>();
  SkinType_SO chi{SkinClassEnum::Medium, SkinEnum::tovinChi6};
  missing->skinTypeSO = &chi;
  sel.SelectSkin(missing);  // no skin of that type: every skin is closed, none selected
  for (auto* s : skins) EXPECT_FALSE(s->GetGameObject().ActiveSelf());
  EXPECT_EQ(sel.SelectedSkinClass(), nullptr);
}

// The authored catalogue: fifteen skins (five of each body shape) and nine weapons, each file
// naming the entry it is named after.
TEST(EnemySkinSelector, CatalogueOfSkinsAndWeaponsLoads) {
  engine::Assets assets;
  const char* skins[] = {"tovinRus8", "tovinUsa2", "tovinUsa8", "tovinChi2", "tovinChi3",
                         "tovinRus1", "tovinChi4", "tovinChi10", "tovinRus5", "tovinRus2",
                         "tovinUsa1", "tovinJap8", "tovinUk8", "tovinJap2", "tovinChi6"};
  int perClass[3] = {0, 0, 0};
  for (int i = 0; i < kSkinCount; ++i) {
    auto s = assets.Load<SkinType_SO>(std::string("Skins/") + skins[i]);
    // ASSERT stops the test here because the following checks dereference the loaded asset.
    ASSERT_TRUE(s) << skins[i];
    // The loop index is the expected enum value, so the names must stay in the order of SkinEnum:
    // index 1 has to be tovinUsa2, and an entry inserted in the enum shifts every name after it.
    EXPECT_EQ(static_cast<int>((*s)->skinType), i) << skins[i];
    ++perClass[static_cast<int>((*s)->skinClass)];
  }
  EXPECT_EQ(perClass[0], 5);
  EXPECT_EQ(perClass[1], 5);
  EXPECT_EQ(perClass[2], 5);
  const char* weapons[] = {"Hammer", "HeavyAxe", "Shovel", "Axe", "ChoppingKnife", "RamboKnife", "Bar", "Machete", "Baseball"};
  for (int i = 0; i < kWeaponCount; ++i) {
    auto w = assets.Load<WeaponType_SO>(std::string("Weapons/") + weapons[i]);
    ASSERT_TRUE(w) << weapons[i];
    EXPECT_EQ(static_cast<int>((*w)->weaponType), i) << weapons[i];
  }
}

}  // namespace
}  // namespace coldsnap
