/*
 * Joins the skin catalogue, copied once at construction, with the ownership and equipped ids held
 * by the user record. An item id is a position in its hand's list, so the same number means
 * different skins for fire and ice. Paid and granted skins share one path that charges if asked,
 * records the skin and then logs it. The class keeps no ownership state itself, so its answers
 * follow the record at the moment of the call.
 */
#include "game/economy/ShopManager.hpp"

#include "engine/assets/Assets.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/Strings.hpp"

namespace coldsnap {

ShopManager::ShopManager(UserDataManager& userDataManager, LevelManager& levelManager, engine::Assets& assets)
    : _userDataManager(userDataManager), _levelManager(levelManager) {
  if (auto loaded = assets.Load<ShopDataAsset>(_dataPrefix)) _shopDataObject = **loaded;
}

void ShopManager::BuyItem(const ShopData& shopData, std::int32_t itemId) { AddOwned(shopData, itemId, true); }

void ShopManager::RVItem(const ShopData& shopData, std::int32_t itemId) { AddOwned(shopData, itemId, false); }

// The item type is settled first, so an entry of neither hand returns before any gold is taken.
void ShopManager::AddOwned(const ShopData& shopData, std::int32_t itemId, bool charge) {
  const char* event = nullptr;
  if (shopData.ItemType == ShopItemType::Ice) event = Strings::SHOP_BUY_ICE_ITEM;
  else if (shopData.ItemType == ShopItemType::Fire) event = Strings::SHOP_BUY_FIRE_ITEM;
  else return;
  auto batch = _userDataManager.BatchSaves();  // the gold and the skin it buys, together
  // Without a charge the purchase call is skipped and gold stays untouched. With one, 499 gold
  // against a cost of 500 returns here, before the skin is added or an event logged.
  if (charge && !_userDataManager.BuyItem(shopData.Cost)) return;
  if (shopData.ItemType == ShopItemType::Ice) _userDataManager.BuyIceShopItem(itemId);
  else _userDataManager.BuyFireShopItem(itemId);
  // Logged after the charge, so the balance is what remains: 700 gold and a cost of 500 report
  // 200. The event name also serves as the parameter key for the item id.
  Halvex::Analytics::LogEvent(event, {{Strings::BALANCE, std::int64_t{_userDataManager.GetGold()}},
                                      {event, std::int64_t{itemId}},
                                      {Strings::LEVEL_ID, std::int64_t{_levelManager.LevelIndex()}}});
}

// An equipped skin that is not owned arrives here as id 0, so the hand shows its first entry. The
// result is nullptr if the catalogue has no entry at the id, so callers must check it.
const ShopData* ShopManager::GetEquippedItem(ShopItemType itemType) const {
  const std::int32_t id = _userDataManager.GetEquippedShopItemId(itemType);
  if (itemType == ShopItemType::Fire) return GetFireShopData(id);
  if (itemType == ShopItemType::Ice) return GetIceShopData(id);
  return nullptr;
}

bool ShopManager::HasItemEquipped(ShopItemType itemType, std::int32_t itemId) const {
  return _userDataManager.HasShopItemEquipped(itemType, itemId);
}

bool ShopManager::HasItemBought(ShopItemType itemType, std::int32_t itemId) const {
  return _userDataManager.HasShopSkinBought(itemType, itemId);
}

// Ownership is not checked. An entry of neither hand logs nothing, but the event at the end is
// still raised.
void ShopManager::EquipItem(const ShopData& shopData, std::int32_t itemId) {
  _userDataManager.EquipShopItem(shopData.ItemType, itemId);
  const char* event = shopData.ItemType == ShopItemType::Ice    ? Strings::SHOP_EQUIPPED_ICE_ITEM
                      : shopData.ItemType == ShopItemType::Fire ? Strings::SHOP_EQUIPPED_FIRE_ITEM
                                                                : nullptr;
  if (event)
    Halvex::Analytics::LogEvent(event, {{event, std::int64_t{itemId}},
                                        {Strings::LEVEL_ID, std::int64_t{_levelManager.LevelIndex()}}});
  OnItemEquipped.Invoke();
}

bool ShopManager::AnyBuyable(const std::vector<ShopData>& list, ShopItemType itemType) const {
  const std::int32_t gold = _userDataManager.GetGold();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The list position is the item id, so the list passed in must belong to the given item type.
    if (_userDataManager.HasShopSkinBought(itemType, static_cast<std::int32_t>(i))) continue;
    // A price equal to the balance counts. With 300 gold, an unowned skin at 300 gives true,
    // unless it is reserved for advertisements.
    if (list[i].Cost <= gold && !list[i].IsRVType) return true;
  }
  return false;
}

bool ShopManager::HasAnyBuyableItem(ShopItemType itemType) const {
  if (itemType == ShopItemType::Fire) return AnyBuyable(GetAllFireShopData(), itemType);
  if (itemType == ShopItemType::Ice) return AnyBuyable(GetAllIceShopData(), itemType);
  return false;
}

bool ShopManager::HasAnyBuyableItem() const {
  return AnyBuyable(GetAllFireShopData(), ShopItemType::Fire) || AnyBuyable(GetAllIceShopData(), ShopItemType::Ice);
}

}  // namespace coldsnap
