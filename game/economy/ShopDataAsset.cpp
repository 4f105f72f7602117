/*
 * Names the two skin lists for the type builder, making the catalogue one described object.
 */
#include "game/economy/ShopDataAsset.hpp"

namespace coldsnap {

void ShopDataAsset::Describe(engine::TypeBuilder<ShopDataAsset>& type) {
  type.Field("_fireShopDatas", &ShopDataAsset::_fireShopDatas).Field("_iceShopDatas", &ShopDataAsset::_iceShopDatas);
}

}  // namespace coldsnap
