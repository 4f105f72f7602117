#pragma once
// The skin catalogue: one list per hand; entry 0 of each is what a fresh record owns and wears.
#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "game/economy/ShopData.hpp"

namespace coldsnap {

struct ShopDataAsset {
  std::vector<ShopData> _fireShopDatas;
  std::vector<ShopData> _iceShopDatas;

  const std::vector<ShopData>& GetAllFireShopDatas() const { return _fireShopDatas; }
  const std::vector<ShopData>& GetAllIceShopDatas() const { return _iceShopDatas; }
  // The entry at `id`, or nullptr at or beyond the end (and for a negative id from a damaged record).
  const ShopData* GetFireShopData(std::int32_t id) const { return At(_fireShopDatas, id); }
  const ShopData* GetIceShopData(std::int32_t id) const { return At(_iceShopDatas, id); }

  static void Describe(engine::TypeBuilder<ShopDataAsset>& type);

 private:
  static const ShopData* At(const std::vector<ShopData>& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)] : nullptr;
  }
};

}  // namespace coldsnap
