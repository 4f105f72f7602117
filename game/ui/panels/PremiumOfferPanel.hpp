#pragma once
// The upgrade offer at the start of some levels: the next glove of the hand that is behind, shown
// live on its hand (the glove preview's camera), free for one rewarded advertisement watched to the
// end. The claim button pops in and pulses; the decline button appears two seconds later. Claiming
// applies the upgrade at once; either way the main menu follows. With no glove left to offer the
// panel closes as it opens.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"
#include "game/ui/panels/GlovePreview.hpp"

namespace coldsnap {

class InterstitialController;
class UiManager;
class UpgradeManager;
class UserDataManager;
struct UpgradeData;

class PremiumOfferPanel : public PanelBase {
 public:
  void Installer(UiManager& uiManager, UserDataManager& userDataManager, UpgradeManager& upgradeManager,
                 InterstitialController* interstitialController);
  void Open(Callback onOpenCallback = {}) override;
  // Closes, then shows the main menu.
  void Close(Callback onCloseCallback = {}) override;
  void OnCloseButtonClicked() { Close(); }

  // The hand models the glove is shown on (null until the first opening spawns them).
  HandGloves* FireHandGlove() const { return _glovePreview ? _glovePreview->Preview(Glove::Fire) : nullptr; }
  HandGloves* IceHandGlove() const { return _glovePreview ? _glovePreview->Preview(Glove::Ice) : nullptr; }

  engine::Button* ClaimButton() const { return _btnClaimFree.Get(); }
  engine::Button* DeclineButton() const { return _btnLoseIt.Get(); }

  std::int32_t ab_main_menu_id = 1;

 private:
  friend class PremiumOfferLayout;
  friend struct ViewProbe;  // tests read the authored references
  void OnClaim();
  void PopIn(engine::Transform& t, float duration, float delay, bool pulse);

  engine::Handle<engine::GameObject> _iceBgObj, _fireBgObj;
  engine::Handle<engine::Button> _btnClaimFree, _btnLoseIt;
  engine::Handle<GlovePreview> _glovePreview;  // the two hand models, rendered into the frame
  engine::Handle<engine::RectTransform> _discountLineRect;
  engine::Handle<engine::Text> _txtPrice;
  engine::Handle<engine::GameObject> _wasPrice;
  engine::Handle<engine::RectTransform> _freeLabel;  // beside the struck price, or alone in the middle  // the struck-through price; hidden for a glove that costs nothing
  UserDataManager* _userDataManager = nullptr;
  UpgradeManager* _upgradeManager = nullptr;
  InterstitialController* _interstitialController = nullptr;
  engine::Handle<UiManager> _uiManager;
  engine::Vec3 _minimumScale = engine::Vec3(1) * 0.0001f;
  const UpgradeData* _offered = nullptr;
  bool _wired = false;
};

}  // namespace coldsnap
