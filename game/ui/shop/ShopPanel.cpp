/*
 * Runs the skin shop, carrying clicks to the shop manager and the results back to the widgets.
 * Opening builds the previews and then opens the ice tab, which refills both grids and selects the
 * first cell of the open one. Later clicks change the selection or the ownership of skins.
 * `_selectedShopItem` is shared by buying, equipping, the previews and the action buttons, so it
 * has to be set before they run. Installer and Initialize come first: without the managers there
 * is nothing to sell, and without the wiring no click arrives.
 */
#include "game/ui/shop/ShopPanel.hpp"

#include <string>

#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "game/ui/shop/ShopIcePreview.hpp"
#include "game/ui/shop/ShopItem.hpp"
#include "game/ui/shop/ShopPreviewStage.hpp"
#include "game/ui/shop/ShopTab.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopPanel);
ENGINE_REGISTER_BEHAVIOUR(coldsnap::ShopTab);

namespace coldsnap {

namespace {
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

void ShopPanel::Installer(UserDataManager& userDataManager, ShopManager* shopManager, UiManager& uiManager,
                          InterstitialController* interstitialController) {
  _userDataManager = &userDataManager;
  _shopManager = shopManager;
  _uiManager = &uiManager;
  _interstitialController = interstitialController;
  ab_main_menu_id = 1;
}

void ShopPanel::Initialize() {
  // A second pass would subscribe the handlers again, and one click would then run them twice.
  if (_wired) return;
  _wired = true;
  auto wire = [this](const engine::Handle<engine::Button>& button, auto fn) {
    if (engine::Button* b = button.Get()) b->OnClick().Subscribe(*this, fn);
  };
  wire(_iceTabButton, [this] {
    if (ShopTab* t = _iceTab.Get()) SwitchTab(*t);
  });
  wire(_fireTabButton, [this] {
    if (ShopTab* t = _fireTab.Get()) SwitchTab(*t);
  });
  wire(_backButton, [this] { OnBackButton(); });
  wire(_buyButton, [this] { BuySelectedShopItem(); });
  wire(_equipButton, [this] { EquipSelectedShopItem(); });
  wire(_rvButton, [this] { GetSelectedRVShopItem(); });
  // Subscriptions are tied to this panel: they end when it is destroyed.
  for (auto* list : {&_iceShopItems, &_fireShopItems})
    for (const auto& h : *list)
      if (ShopItem* cell = h.Get()) cell->OnShopItemSelected.Subscribe(*this, [this](ShopItem& c) { OnShopItemSelected(c); });
}

// The handlers on the cells capture this panel, so they are removed here too; cells destroyed
// earlier have empty handles and are passed over.
void ShopPanel::OnDestroy() {
  for (auto* list : {&_iceShopItems, &_fireShopItems})
    for (const auto& h : *list)
      if (ShopItem* cell = h.Get()) cell->OnShopItemSelected.UnsubscribeAll(*this);
}

void ShopPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  // Previews come before SetupUI because selecting the first cell there already shows its crystal
  // from the lists filled here.
  PreparePreviews();
  OnPanelOpened.Invoke();
  SetupUI();
}

void ShopPanel::Close(Callback onCloseCallback) {
  PanelBase::Close(std::move(onCloseCallback));
  OnPanelClosed.Invoke();
}

void ShopPanel::SetupUI() {
  if (ShopTab* ice = _iceTab.Get()) SwitchTab(*ice);
  UpdateActionButtonStatus();
  UpdateNotificationIndicators();
}

void ShopPanel::OnBackButton() {
  if (_uiManager) {
    if (ab_main_menu_id == 1) _uiManager->ShowView<MainMenuPanel_B>();
    else if (ab_main_menu_id == 0) _uiManager->ShowView<MainMenuPanel>();
  }
  Close();
}

void ShopPanel::PreparePreviews() {
  ShopPreviewStage* stage = _previewStage.Get();
  // Building happens once. Without a shop manager the lists stay empty, the preview methods then
  // find nothing for an id, and the next Open tries again.
  if (!stage || stage->IsBuilt() || !_shopManager) return;
  stage->Build(*_shopManager);
  _shopIcePreviews = stage->IcePreviews();
  _shopFireVFXs = stage->FireShotTemplates();
  _shopFireVFXSpawnTransform = stage->FireShotSpawn();
}

// Closes the other tab before opening the requested one, so the two are not open together. A tab
// that is neither of the panel's own opens nothing, though the grids are still refilled.
void ShopPanel::SwitchTab(ShopTab& shopTab) {
  ShopTab* ice = _iceTab.Get();
  ShopTab* fire = _fireTab.Get();
  if (&shopTab == ice) {
    if (fire) fire->Close();
    ice->Open();
  } else if (&shopTab == fire) {
    if (ice) ice->Close();
    fire->Open();
  }
  // Has to follow the opening, as it reads IsOpened to decide which grid holds the selection.
  InitTabContent();
  UpdateNotificationIndicators();
}

void ShopPanel::InitTabContent() {
  if (!_shopManager) return;
  // Each cell keeps the address of its entry, so the manager's lists must stay in place while the
  // cells show them. With 8 cells and 6 entries, cells 6 and 7 get null and hide themselves.
  auto fill = [](const std::vector<engine::Handle<ShopItem>>& cells, const std::vector<ShopData>& entries) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      ShopItem* cell = cells[i].Get();
      // The catalogue must hold an entry per cell; a cell beyond it stays blank.
      if (cell) cell->Initialize(static_cast<std::int32_t>(i), i < entries.size() ? &entries[i] : nullptr, i == 0);
    }
  };
  fill(_iceShopItems, _shopManager->GetAllIceShopData());
  fill(_fireShopItems, _shopManager->GetAllFireShopData());
  const bool iceOpen = _iceTab && _iceTab->IsOpened;
  const auto& open = iceOpen ? _iceShopItems : _fireShopItems;
  // Refilling moves the selection back to the first cell. An empty grid gives an empty handle,
  // which the code using it treats as no selection.
  _selectedShopItem = open.empty() ? engine::Handle<ShopItem>() : open.front();
  if (iceOpen) ShowIceCrystal();
  else HideIceCrsytals();
  UpdateNotificationIndicators();
}

void ShopPanel::OnShopItemSelected(ShopItem& shopItem) {
  _selectedShopItem = engine::Handle<ShopItem>(&shopItem);
  // The clearing goes first; after Select it would wipe the new highlight too.
  DeselectEverything();
  shopItem.Select();
  UpdateActionButtonStatus();
  if (_iceTab && _iceTab->IsOpened) ShowIceCrystal();
  else HideIceCrsytals();
}

void ShopPanel::DeselectEverything() {
  for (auto* list : {&_iceShopItems, &_fireShopItems})
    for (const auto& h : *list)
      if (ShopItem* cell = h.Get()) cell->Deselect();
}

void ShopPanel::ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

void ShopPanel::UpdateActionButtonStatus() {
  ShopItem* selected = _selectedShopItem.Get();
  const ShopData* entry = selected ? selected->GetShopData() : nullptr;
  // A blank cell, an empty selection or a missing manager leaves nothing to offer.
  if (!entry || !_shopManager || !_userDataManager) {
    ShowButton(_buyButton, false);
    ShowButton(_equipButton, false);
    ShowButton(_rvButton, false);
    ShowButton(_equippedButton, false);
    return;
  }
  const bool bought = _shopManager->HasItemBought(entry->ItemType, selected->ID);
  const bool equipped = _shopManager->HasItemEquipped(entry->ItemType, selected->ID);
  const std::int32_t gold = _userDataManager->GetGold();
  const std::int32_t price = entry->Cost;
  ShowButton(_buyButton, !bought);
  // For an unbought skin at price 150, a player with 100 gold sees a button that cannot be pressed
  // and wears the lock; at 150 it can be pressed and the lock goes, because the two tests are
  // exact opposites.
  if (engine::Button* buy = _buyButton.Get()) buy->SetInteractable(gold >= price);
  ShowLock(!bought && gold < price);
  ShowButton(_rvButton, entry->IsRVType && !bought);
  // The test matches the rewarded button's, so the buy button steps aside exactly when that one is
  // shown.
  if (engine::Button* buy = _buyButton.Get())
    buy->Rect().SetAnchoredPosition(entry->IsRVType && !bought ? _buyButtonBeside : _buyButtonAlone);
  if (engine::Text* t = _txtGold.Get()) t->SetText(std::to_string(gold));
  if (bought) {
    ShowButton(_equipButton, !equipped);
    ShowButton(_equippedButton, equipped);
  } else {
    ShowButton(_equipButton, false);
    ShowButton(_equippedButton, false);
    if (engine::Text* t = _txtItemPrice.Get()) t->SetText(std::to_string(price));
  }
  AnimateActionButtons();
}

// The lock replaces the coin on the buy button exactly while the price is above the gold: a
// button that kept the lock after the player could pay would tell them the wrong thing.
void ShopPanel::ShowLock(bool locked) {
  _buyLocked = locked;
  if (engine::GameObject* lock = _lockSprite.Get()) lock->SetActive(locked);
  if (engine::GameObject* coin = _buyCoinIcon.Get()) coin->SetActive(!locked);
}

void ShopPanel::AnimateActionButtons() {
  // The old tweens go first, or two would drive the scale of one button.
  _equipButtonTween.Kill();
  _buyButtonTween.Kill();
  _rvButtonTween.Kill();
  auto& tweens = GetRuntime().GetTweens();
  auto pulse = [&tweens](const engine::Handle<engine::Button>& button) -> engine::TweenRef {
    engine::Button* b = button.Get();
    if (!b) return {};
    engine::Transform& t = b->GetGameObject().GetTransform();
    // A killed pulse can stop anywhere between 1 and 1.05; starting again from there would shift
    // the resting size.
    t.SetLocalScale(engine::Vec3(1));
    return tweens.Scale(t, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  };
  _equipButtonTween = pulse(_equipButton);
  _rvButtonTween = pulse(_rvButton);
  ShopItem* selected = _selectedShopItem.Get();
  const ShopData* entry = selected ? selected->GetShopData() : nullptr;
  // Gold equal to the cost is enough for a pulse. Otherwise the scale is put back to 1, since the
  // pulse killed above may have left the button enlarged.
  if (entry && _userDataManager && _userDataManager->GetGold() >= entry->Cost) _buyButtonTween = pulse(_buyButton);
  else if (engine::Button* b = _buyButton.Get()) b->GetGameObject().GetTransform().SetLocalScale(engine::Vec3(1));
}

void ShopPanel::UpdateNotificationIndicators() {
  auto mark = [](const engine::Handle<engine::Behaviour>& indicator, bool on) {
    if (engine::Behaviour* m = indicator.Get()) {
      m->SetEnabled(on);
      m->GetGameObject().SetActive(on);
    }
  };
  mark(_iceTabNotificationIndicator, _shopManager && _shopManager->HasAnyBuyableItem(ShopItemType::Ice));
  mark(_fireTabNotificationIndicator, _shopManager && _shopManager->HasAnyBuyableItem(ShopItemType::Fire));
}

bool ShopPanel::IceTabMarkShown() const {
  const engine::Behaviour* m = _iceTabNotificationIndicator.Get();
  return m && m->Enabled() && m->GetGameObject().ActiveSelf();
}

bool ShopPanel::FireTabMarkShown() const {
  const engine::Behaviour* m = _fireTabNotificationIndicator.Get();
  return m && m->Enabled() && m->GetGameObject().ActiveSelf();
}

void ShopPanel::EquipItem() {
  ShopItem* selected = _selectedShopItem.Get();
  const ShopData* entry = selected ? selected->GetShopData() : nullptr;
  if (!entry || !_shopManager) return;
  // Read before equipping, since afterwards the manager would name the new skin and the old cell
  // would keep its equipped mark.
  const ShopData* previous = _shopManager->GetEquippedItem(entry->ItemType);
  _shopManager->EquipItem(*entry, selected->ID);
  selected->InitializeStatus();
  // Equipping the same skin again makes `old` the selected cell, which has been refreshed already.
  if (previous)
    if (ShopItem* old = GetShopItem(previous); old && old != selected) old->InitializeStatus();
  UpdateNotificationIndicators();
}

// Finds the cell by the entry's address, which works because InitTabContent hands the cells
// pointers into the manager's lists; a copy of an entry matches nothing.
ShopItem* ShopPanel::GetShopItem(const ShopData* shopData) const {
  if (!shopData) return nullptr;
  const std::vector<engine::Handle<ShopItem>>* cells = shopData->ItemType == ShopItemType::Ice    ? &_iceShopItems
                                                       : shopData->ItemType == ShopItemType::Fire ? &_fireShopItems
                                                                                                  : nullptr;
  if (!cells) return nullptr;
  for (const auto& h : *cells)
    if (ShopItem* cell = h.Get(); cell && cell->GetShopData() == shopData) return cell;
  return nullptr;
}

void ShopPanel::BuySelectedShopItem() {
  ShopItem* selected = _selectedShopItem.Get();
  const ShopData* entry = selected ? selected->GetShopData() : nullptr;
  if (!entry || !_shopManager || !_userDataManager || _userDataManager->GetGold() < entry->Cost) return;
  // Buying comes before EquipItem so that its refresh of the cell already finds the skin bought
  // and drops the lock.
  _shopManager->BuyItem(*entry, selected->ID);
  EquipItem();
  UpdateActionButtonStatus();
}

void ShopPanel::EquipSelectedShopItem() {
  if (!_selectedShopItem) return;
  EquipItem();
  UpdateActionButtonStatus();
}

void ShopPanel::GetSelectedRVShopItem() {
  ShopItem* selected = _selectedShopItem.Get();
  if (!selected || !selected->GetShopData()) return;
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  if (!ads.IsRewardedAdAvailable()) return;
  // The advertisement may outlast the scene (a window shows it for seconds): the reward goes to the
  // cell that asked, if the panel and the cell are still there.
  ads.ShowRewardedAd(Strings::GET_SHOP_SKIN_RW,
                     [panel = engine::Handle<ShopPanel>(this), cell = engine::Handle<ShopItem>(selected)](bool earned) {
                       ShopPanel* self = panel.Get();
                       ShopItem* item = cell.Get();
                       // No reward, or a panel or cell gone in the meantime, leaves everything as
                       // it was.
                       if (!earned || !self || !item || !item->GetShopData()) return;
                       if (self->_interstitialController) self->_interstitialController->RewardedAdCompleted();
                       if (self->_shopManager) self->_shopManager->RVItem(*item->GetShopData(), item->ID);
                       // The player may have picked another cell during the advertisement.
                       // EquipItem works on the selection, so that is set to the rewarded cell
                       // first.
                       self->_selectedShopItem = cell;
                       self->EquipItem();
                       self->UpdateActionButtonStatus();
                     });
}

void ShopPanel::Update() {
  ShopItem* selected = _selectedShopItem.Get();
  const ShopData* entry = selected ? selected->GetShopData() : nullptr;
  if (!_fireTab || !_fireTab->IsOpened || !entry || entry->ItemType != ShopItemType::Fire) return;
  const float now = static_cast<float>(GetTime().GameTime());
  // After a shot at 5.0 with a cooldown of 1, the next comes on the first frame past 6.0. The time
  // is stored even when FireVFX finds no template, so such tries are spaced the same way.
  if (now - _lastFireTime > _fireCooldown) {
    FireVFX();
    _lastFireTime = now;
  }
}

void ShopPanel::FireVFX() {
  ShopItem* selected = _selectedShopItem.Get();
  engine::Transform* spawn = _shopFireVFXSpawnTransform.Get();
  // The negative test comes before the cast, which would turn -1 into a huge index. An id of 3
  // with 3 templates is out of range as well.
  if (!selected || !spawn || selected->ID < 0 || static_cast<std::size_t>(selected->ID) >= _shopFireVFXs.size()) return;
  const engine::Template* shot = _shopFireVFXs[static_cast<std::size_t>(selected->ID)];
  if (!shot) return;
  // The shot becomes a sibling of the spawn point, under the same parent.
  shot->Spawn(GetScene(), spawn->Position(), spawn->Rotation(), spawn->Parent());
  ++_fireShotsSpawned;
}

void ShopPanel::ShowIceCrystal() {
  // Hiding all of them first leaves at most one crystal active, and none when the id has no
  // preview.
  HideIceCrsytals();
  ShopItem* selected = _selectedShopItem.Get();
  if (!selected || selected->ID < 0 || static_cast<std::size_t>(selected->ID) >= _shopIcePreviews.size()) return;
  if (ShopIcePreview* p = _shopIcePreviews[static_cast<std::size_t>(selected->ID)].Get()) p->GetGameObject().SetActive(true);
}

void ShopPanel::HideIceCrsytals() {
  for (const auto& h : _shopIcePreviews)
    if (ShopIcePreview* p = h.Get()) p->GetGameObject().SetActive(false);
}

}  // namespace coldsnap
