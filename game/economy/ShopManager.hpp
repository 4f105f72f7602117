#pragma once
// The skin catalogue combined with ownership and the equipped skins of the user record: purchases,
// skins granted by rewarded advertisements, equipping, and the analytics of each step.
#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/di/Container.hpp"
#include "game/economy/ShopDataAsset.hpp"

namespace engine {
class Assets;
}

namespace coldsnap {

class LevelManager;
class UserDataManager;

class ShopManager {
 public:
  using Inject = engine::Deps<UserDataManager, LevelManager, engine::Assets>;
  // Loads "ShopData" and keeps its own copy. A missing or malformed catalogue is logged by the
  // store and leaves both lists empty: nothing is equipped, nothing is buyable.
  ShopManager(UserDataManager& userDataManager, LevelManager& levelManager, engine::Assets& assets);

  // Raised at the end of every EquipItem, after the record was saved.
  engine::Event<> OnItemEquipped;

  const std::vector<ShopData>& GetAllFireShopData() const { return _shopDataObject.GetAllFireShopDatas(); }
  const std::vector<ShopData>& GetAllIceShopData() const { return _shopDataObject.GetAllIceShopDatas(); }
  const ShopData* GetFireShopData(std::int32_t itemId) const { return _shopDataObject.GetFireShopData(itemId); }
  const ShopData* GetIceShopData(std::int32_t itemId) const { return _shopDataObject.GetIceShopData(itemId); }

  // Charges the price and adds the id to the owned skins of the entry's hand; too little gold
  // changes nothing. Ownership is not checked: buying an owned skin charges again.
  void BuyItem(const ShopData& shopData, std::int32_t itemId);
  // The same without charging, after a rewarded advertisement granted the skin.
  void RVItem(const ShopData& shopData, std::int32_t itemId);
  const ShopData* GetEquippedItem(ShopItemType itemType) const;
  bool HasItemEquipped(ShopItemType itemType, std::int32_t itemId) const;
  bool HasItemBought(ShopItemType itemType, std::int32_t itemId) const;
  // Wears the skin (saved), reports it, then raises OnItemEquipped. The shop panel passes its item
  // model's entry and id.
  void EquipItem(const ShopData& shopData, std::int32_t itemId);
  // A skin not owned, not rewarded-only, and affordable with the current gold.
  bool HasAnyBuyableItem(ShopItemType itemType) const;
  bool HasAnyBuyableItem() const;

 private:
  bool AnyBuyable(const std::vector<ShopData>& list, ShopItemType itemType) const;
  void AddOwned(const ShopData& shopData, std::int32_t itemId, bool charge);

  static constexpr const char* _dataPrefix = "ShopData";
  ShopDataAsset _shopDataObject;
  UserDataManager& _userDataManager;
  LevelManager& _levelManager;
};

}  // namespace coldsnap
