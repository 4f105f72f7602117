/*
 * Runs the free upgrade offer from its opening to the main menu. Open fetches the next glove into
 * _offered, fills the widgets and starts the pop-ins; a finished advertisement lets OnClaim apply
 * the upgrade. Claiming, declining and having nothing to offer all end in Close, which shows the
 * menu chosen by ab_main_menu_id. Installer must run first, because without an upgrade manager no
 * glove is found.
 */
#include "game/ui/panels/PremiumOfferPanel.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PremiumOfferPanel);

namespace coldsnap {

// Sets ab_main_menu_id back to 1, so another choice of menu has to be made after this call.
void PremiumOfferPanel::Installer(UiManager& uiManager, UserDataManager& userDataManager, UpgradeManager& upgradeManager,
                                  InterstitialController* interstitialController) {
  _uiManager = &uiManager;
  _userDataManager = &userDataManager;
  _upgradeManager = &upgradeManager;
  _interstitialController = interstitialController;
  ab_main_menu_id = 1;
}

// The old tween is killed first, or an endless pulse from an earlier opening would compete with
// the new scale. The pulse starts once the pop-in completes: for the claim button at 0.75 + 0.35 =
// 1.1 s. It goes through a handle because the transform may be gone by then.
void PremiumOfferPanel::PopIn(engine::Transform& t, float duration, float delay, bool pulse) {
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  tweens.Kill(t);
  t.SetLocalScale(_minimumScale);
  engine::TweenRef in = tweens.Scale(t, 1.0f, duration);
  in.SetDelay(delay).SetEase(engine::Ease::InOutBack);
  if (!pulse) return;
  engine::Handle<engine::Transform> target(&t);
  in.OnComplete([target, &tweens] {
    if (engine::Transform* p = target.Get()) tweens.Scale(*p, 1.1f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

void PremiumOfferPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  _offered = _upgradeManager ? _upgradeManager->GetAvailableNextUpgradeData() : nullptr;
  if (!_offered) {
    Close();
    return;
  }
  const bool ice = _offered->Glove == Glove::Ice;
  // The preview's two hand models: the offered hand wears its next glove, the other is hidden.
  if (GlovePreview* preview = _glovePreview.Get()) preview->Show(_offered->Glove, _upgradeManager, _userDataManager);
  if (engine::GameObject* g = _fireBgObj.Get()) g->SetActive(!ice);
  if (engine::GameObject* g = _iceBgObj.Get()) g->SetActive(ice);
  if (engine::Text* t = _txtPrice.Get()) t->SetText(std::to_string(_offered->Cost));
  if (engine::GameObject* g = _wasPrice.Get()) g->SetActive(_offered->Cost > 0);
  if (engine::RectTransform* r = _freeLabel.Get()) r->SetAnchoredPosition({_offered->Cost > 0 ? 190.0f : 0.0f, 0});

  // Opened once per scene; wiring once keeps a second opening from claiming twice per tap.
  if (!_wired) {
    _wired = true;
    if (auto* b = _btnLoseIt.Get()) b->OnClick().Subscribe(*this, [this] { Close(); });
    if (auto* b = _btnClaimFree.Get()) b->OnClick().Subscribe(*this, [this] { OnClaim(); });
  }

  if (auto* r = _discountLineRect.Get()) PopIn(r->GetTransform(), 0.5f, 0.1f, false);
  if (auto* b = _btnClaimFree.Get()) PopIn(b->GetTransform(), 0.35f, 0.75f, true);
  if (auto* b = _btnLoseIt.Get()) PopIn(b->GetTransform(), 0.15f, 2.0f, false);
}

void PremiumOfferPanel::OnClaim() {
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  if (!ads.IsRewardedAdAvailable()) return;  // the decline button stays the way on
  // The advertisement ends later, when the panel may no longer exist, so the callback holds a
  // handle and looks the panel up again.
  engine::Handle<PremiumOfferPanel> self(this);
  ads.ShowRewardedAd(Strings::GET_REWARDED_SKIN_RW, [self](bool earned) {
    PremiumOfferPanel* p = self.Get();
    // Closed early: nothing is granted, the offer stays and may be claimed again.
    if (!earned || !p || !p->_offered || !p->GetGameObject().ActiveSelf()) return;
    if (p->_userDataManager) p->_userDataManager->ResetRewardedSkinProgressCounter();
    if (p->_interstitialController) p->_interstitialController->RewardedAdCompleted();
    if (p->_upgradeManager) {
      if (p->_offered->Glove == Glove::Ice) p->_upgradeManager->UpgradeIceSkill();
      else p->_upgradeManager->UpgradeFireSkill();
    }
    p->Close();
  });
}

void PremiumOfferPanel::Close(Callback onCloseCallback) {
  // The menu id and the manager are copied into the callback, so it does not read the panel when
  // it runs. The caller's own callback comes after the menu is shown. An id other than 0 or 1
  // shows no menu.
  const std::int32_t menu = ab_main_menu_id;
  PanelBase::Close([ui = _uiManager, menu, done = std::move(onCloseCallback)] {
    if (ui && menu == 1) ui->ShowView<MainMenuPanel_B>();
    else if (ui && menu == 0) ui->ShowView<MainMenuPanel>();
    if (done) done();
  });
}

}  // namespace coldsnap
