/*
 * Keeps the colour of a hittable's ice shells in step with the equipped ice item. The shop manager
 * comes from Installer or, failing that, from the scene's container at the first recolouring;
 * FollowShop then subscribes, so each later equip recolours the cached shells.
 */
#include "game/enemies/IHittable.hpp"

#include "engine/di/Container.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace coldsnap {

const std::vector<engine::Handle<BodyIce>>& IHittable::BodyIces() {
  if (!_bodyIcesRead) {
    // Set before the search, so an object without shells is not searched again on every call.
    _bodyIcesRead = true;
    for (BodyIce* ice : GetGameObject().GetComponentsInChildren<BodyIce>(true)) _bodyIces.emplace_back(ice);
  }
  return _bodyIces;
}

void IHittable::Installer(ShopManager* shopManager) {
  _shopManager = shopManager;
  if (shopManager) FollowShop(*shopManager);
}

void IHittable::FollowShop(ShopManager& shopManager) {
  // Both Installer and the container lookup lead here; the flag keeps it to one subscription.
  if (_followingShop) return;
  _followingShop = true;
  shopManager.OnItemEquipped.Subscribe(*this, [this] { UpdateBodyIceFreezeColor(); });
}

void IHittable::UpdateBodyIceFreezeColor() {
  if (!_shopManager) {
    if (engine::Container* c = engine::Container::ForScene(GetScene())) _shopManager = c->Resolve<ShopManager>();
    if (_shopManager) FollowShop(*_shopManager);
  }
  if (!_shopManager) return;
  const ShopData* equipped = _shopManager->GetEquippedItem(ShopItemType::Ice);
  if (!equipped) return;
  _freezeColor = equipped->IceFreezeColor;
  for (const auto& ice : BodyIces()) {
    if (!ice) continue;
    // The renderer is the shell's own or its look's, one level down.
    if (auto* renderer = ice->GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true))
      renderer->GetMaterial().SetColor("_Light", _freezeColor);
  }
}

}  // namespace coldsnap
