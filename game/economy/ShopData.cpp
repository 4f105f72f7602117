/*
 * Binds each field of a skin entry to a text name through the type builder; a new member stays
 * unknown to it until added here.
 */
#include "game/economy/ShopData.hpp"

namespace coldsnap {

void ShopData::Describe(engine::TypeBuilder<ShopData>& type) {
  type.Field("Cost", &ShopData::Cost)
      .Field("IsRVType", &ShopData::IsRVType)
      .Field("ItemType", &ShopData::ItemType)
      .Field("IceFreezeColor", &ShopData::IceFreezeColor)
      .Field("IceLaserId", &ShopData::IceLaserId)
      .Field("FireVFXPrefab", &ShopData::FireVFXPrefab)
      .Field("ItemSprite", &ShopData::ItemSprite);
}

}  // namespace coldsnap
