#pragma once
// One skin of the "ShopData" catalogue. A skin's id is its position in its hand's list.
#include <cstdint>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "game/core/ShopItemType.hpp"

namespace coldsnap {

struct ShopData {
  std::int32_t Cost = 0;  // gold
  bool IsRVType = false;  // won by a rewarded advertisement; never buyable with gold
  ShopItemType ItemType = ShopItemType::Fire;
  engine::Color IceFreezeColor = engine::Color::White();  // ice skins: tint of grown ice and the beam's ice
  std::int32_t IceLaserId = 0;                             // ice skins: which beam variant the freezer uses
  // Fire skins: resource path of a template carrying the fire bullet behaviour; empty for none
  // (the fire hand keeps its own bullet template then).
  std::string FireVFXPrefab;
  std::string ItemSprite;  // icon resource path

  static void Describe(engine::TypeBuilder<ShopData>& type);
};

}  // namespace coldsnap
