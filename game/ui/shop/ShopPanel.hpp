#pragma once
// The skin shop: an ice tab and a fire tab, each a grid of cells in catalogue order. The selected
// cell's skin is shown live in the preview frame (a rotating ice crystal under the skin's beam, or a
// fire shot flying across every `_fireCooldown` seconds) and the action that fits its state is
// offered: buy with gold, get it by watching a rewarded advertisement, equip it, or the equipped
// marker. Buying or getting a skin equips it. Each tab's mark tells whether it holds a skin the
// player can afford; the buy button shows a lock while the price is above the gold. Back returns to
// the main menu.
//
// The shop always opens on the ice tab with its first cell selected.
#include <cstdint>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"
#include "game/ui/shop/ShopIcePreview.hpp"
#include "game/ui/shop/ShopItem.hpp"
#include "game/ui/shop/ShopPreviewStage.hpp"
#include "game/ui/shop/ShopTab.hpp"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace coldsnap {

class InterstitialController;
class ShopManager;
class UiManager;
class UserDataManager;
struct ShopData;

class ShopPanel : public PanelBase {
 public:
  engine::Event<> OnPanelOpened;
  engine::Event<> OnPanelClosed;

  void Installer(UserDataManager& userDataManager, ShopManager* shopManager, UiManager& uiManager,
                 InterstitialController* interstitialController);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void Close(Callback onCloseCallback = {}) override;
  void Update() override;
  void OnDestroy() override;

  void SetupUI();
  void SwitchTab(ShopTab& shopTab);
  void InitTabContent();
  void UpdateActionButtonStatus();
  void AnimateActionButtons();
  void UpdateNotificationIndicators();
  void OnShopItemSelected(ShopItem& shopItem);
  void DeselectEverything();
  void EquipItem();
  void BuySelectedShopItem();
  void EquipSelectedShopItem();
  void GetSelectedRVShopItem();
  ShopItem* GetShopItem(const ShopData* shopData) const;
  void FireVFX();
  void ShowIceCrystal();
  void HideIceCrsytals();

  const std::vector<engine::Handle<ShopItem>>& IceShopItems() const { return _iceShopItems; }
  const std::vector<engine::Handle<ShopItem>>& FireShopItems() const { return _fireShopItems; }
  ShopItem* SelectedShopItem() const { return _selectedShopItem.Get(); }
  bool IceTabMarkShown() const;
  bool FireTabMarkShown() const;
  // Whether the buy button shows the lock picture (the price is above the gold).
  bool BuyButtonLocked() const { return _buyLocked; }
  // Fire preview shots spawned so far (for tests and tools).
  int FireShotsSpawned() const { return _fireShotsSpawned; }
  ShopPreviewStage* PreviewStage() const { return _previewStage.Get(); }

  float _fireCooldown = 1.0f;  // seconds between fire preview shots
  float _lastFireTime = 0.0f;
  std::int32_t ab_main_menu_id = 1;

 private:
  friend class ShopLayout;
  friend struct ShopProbe;  // tests read the authored references
  void OnBackButton();
  void ShowLock(bool locked);
  void PreparePreviews();
  static void ShowButton(const engine::Handle<engine::Button>& button, bool shown);

  engine::Handle<engine::Button> _backButton;
  std::vector<engine::Handle<ShopItem>> _iceShopItems, _fireShopItems;
  engine::Handle<engine::Text> _txtItemPrice, _txtGold;
  // The buy button stands beside the rewarded one when both are offered, else in the middle.
  engine::Vec2 _buyButtonAlone{0, 0}, _buyButtonBeside{0, 0};
  engine::Handle<engine::Button> _buyButton, _rvButton, _equipButton, _equippedButton;
  engine::Handle<engine::Button> _iceTabButton, _fireTabButton;
  engine::Handle<ShopTab> _iceTab, _fireTab;
  // The fire preview templates, one per fire skin by id, and where their copies start.
  std::vector<const engine::Template*> _shopFireVFXs;
  engine::Handle<engine::Transform> _shopFireVFXSpawnTransform;
  // The ice previews, one per ice skin by id.
  std::vector<engine::Handle<ShopIcePreview>> _shopIcePreviews;
  // The tabs' marks: the component and its object are switched together.
  engine::Handle<engine::Behaviour> _iceTabNotificationIndicator, _fireTabNotificationIndicator;
  // The buy button's coin glyph, and the lock glyph that replaces it while the price is too high.
  engine::Handle<engine::GameObject> _buyCoinIcon, _lockSprite;
  engine::Handle<ShopPreviewStage> _previewStage;
  engine::Handle<ShopItem> _selectedShopItem;
  engine::TweenRef _equipButtonTween, _buyButtonTween, _rvButtonTween;

  UserDataManager* _userDataManager = nullptr;
  ShopManager* _shopManager = nullptr;
  engine::Handle<UiManager> _uiManager;
  InterstitialController* _interstitialController = nullptr;
  bool _wired = false;
  bool _buyLocked = false;
  int _fireShotsSpawned = 0;
};

}  // namespace coldsnap
