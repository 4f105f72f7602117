/*
 * Drives the shop visit one tap at a time, keeping no step counter. The player asks Busy each
 * frame; it resets the visit when the scene changes, decides whether to go, and once per tap
 * interval lets Next pick a button. Next works out the step afresh from what is on screen, owned
 * and affordable, so a tap that changed nothing is simply chosen again. Only the look at the fire
 * tab and the end of the visit are remembered, and both hold until the next scene.
 */
#include "game/autoplay/AutoplayShopVisit.hpp"

#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/shop/ShopPanel.hpp"

namespace coldsnap {

namespace {
constexpr float kLookSeconds = 1.5f;  // at the fire tab's preview

// Skips a button that cannot be pressed yet; the null then makes the player wait one interval and
// look again.
engine::Button* Named(const engine::GameObject& root, std::string_view name) {
  for (engine::Button* b : root.GetComponentsInChildren<engine::Button>())
    if (b->GetGameObject().Name() == name && b->IsInteractable()) return b;
  return nullptr;
}
}  // namespace

bool AutoplayShopVisit::Busy(engine::Scene& scene, float dt, engine::Button*& tap) {
  tap = nullptr;
  engine::Container* c = ManagerInstaller::MainContainer();
  UiManager* ui = c ? c->Resolve<UiManager>() : nullptr;
  ShopManager* shop = c ? c->Resolve<ShopManager>() : nullptr;
  ShopPanel* panel = ui ? ui->GetView<ShopPanel>() : nullptr;
  if (!panel || !shop) return false;
  if (&scene != _scene) {
    _scene = &scene;
    ++_scenes;
    _done = _lookedAtFire = false;
    // With nothing to buy, the visit still happens in the 4th, 8th, 12th scene counted here.
    _visiting = shop->HasAnyBuyableItem() || _scenes % kLookEvery == 0;
    _cooldown = kTapInterval;
    _looking = 0;
  }
  if (!_visiting || _done) return false;
  _cooldown -= dt;
  // True with a null tap keeps the visit in charge between taps, including the wait before the
  // first one.
  if (_cooldown > 0) return true;
  _cooldown = kTapInterval;
  tap = Next(scene);
  return !_done;
}

// Call only through Busy, which has already found the UI manager, shop and panel used unchecked
// here.
engine::Button* AutoplayShopVisit::Next(engine::Scene& /*scene*/) {
  engine::Container* c = ManagerInstaller::MainContainer();
  UiManager* ui = c->Resolve<UiManager>();
  ShopManager* shop = c->Resolve<ShopManager>();
  UserDataManager* user = c->Resolve<UserDataManager>();
  ShopPanel* panel = ui->GetView<ShopPanel>();
  MainMenuPanel_B* menu = ui->GetView<MainMenuPanel_B>();
  const bool inShop = panel->GetGameObject().ActiveInHierarchy();
  if (!inShop) {
    if (_lookedAtFire) {
      _done = true;  // back on the main menu
      return nullptr;
    }
    // Another screen came first (a popup, an offer): no visit in this scene.
    if (!menu || !menu->GetGameObject().ActiveInHierarchy()) {
      _done = true;
      return nullptr;
    }
    return Named(menu->GetGameObject(), "ShopButton");
  }
  // The cheapest skin it can pay for, ice and fire alike.
  const std::int32_t gold = user ? user->GetGold() : 0;
  ShopItem* wanted = nullptr;
  bool wantedIce = false;
  for (const bool ice : {true, false}) {
    for (const auto& h : ice ? panel->IceShopItems() : panel->FireShopItems()) {
      ShopItem* cell = h.Get();
      const ShopData* entry = cell ? cell->GetShopData() : nullptr;
      if (!entry || entry->IsRVType || entry->Cost > gold || shop->HasItemBought(entry->ItemType, cell->ID)) continue;
      // Strictly cheaper wins, so at equal cost the ice skin, searched first, is kept.
      if (!wanted || entry->Cost < wanted->GetShopData()->Cost) {
        wanted = cell;
        wantedIce = ice;
      }
    }
  }
  const engine::GameObject& root = panel->GetGameObject();
  if (wanted) {
    // The same skin is found on each call until it is owned, so successive calls move from its tab
    // to its cell to the buy button.
    if (!wanted->GetGameObject().ActiveInHierarchy()) return Named(root, wantedIce ? "IceTab" : "FireTab");
    if (panel->SelectedShopItem() != wanted) return wanted->_button.Get();
    if (engine::Button* buy = Named(root, "BuyButton")) {
      ++_purchases;
      engine::Log::Infof("Autoplay => buys {} skin {} for {}", wantedIce ? "ice" : "fire", wanted->ID,
                         wanted->GetShopData()->Cost);
      return buy;
    }
    return nullptr;
  }
  if (!_lookedAtFire) {
    // A look at a fire skin's shot before leaving.
    if (engine::Button* fireTab = Named(root, "FireTab"); fireTab && _looking == 0) {
      _looking = kTapInterval;
      return fireTab;
    }
    // Counts calls, not frames: 0.3 at the tab tap, then 0.6, 0.9, 1.2 and 1.5, where the look
    // ends and the same call goes for the back button.
    _looking += kTapInterval;
    if (_looking < kLookSeconds) return nullptr;
    _lookedAtFire = true;
  }
  return Named(root, "BackButton");
}

}  // namespace coldsnap
