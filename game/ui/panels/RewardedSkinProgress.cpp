/*
 * Shows the progress towards the next glove and, once it is complete, sells or gives that glove
 * away. Initialize copies the upgrade into _data and runs the bar; for a completed progress a
 * chain of tweens removes the bar, enlarges the glove and ends in ShowOffer. Each button handler
 * finishes its own bookkeeping and then calls Close, which restores the starting layout, raises
 * the closed event and hides the screen. Installer supplies the managers and has to run before
 * Initialize.
 */
#include "game/ui/panels/RewardedSkinProgress.hpp"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::RewardedSkinProgress);

namespace coldsnap {

void RewardedSkinProgress::Installer(UserDataManager& userDataManager, UpgradeManager* upgradeManager,
                                     InterstitialController& interstitialController, LevelManager& levelManager) {
  _userDataManager = &userDataManager;
  _upgradeManager = upgradeManager;
  _interstitialController = &interstitialController;
  _levelManager = &levelManager;
}

// An empty handle is passed over, so callers can show or hide optional widgets without testing
// them.
void RewardedSkinProgress::Show(const engine::Handle<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.Get()) o->SetActive(shown);
}
void RewardedSkinProgress::Show(const engine::Handle<engine::Button>& b, bool shown) {
  if (engine::Button* o = b.Get()) o->GetGameObject().SetActive(shown);
}

// Any running scale tween is stopped first so that two do not pull on one transform. The tiny
// scale is set at once, which keeps the widget practically invisible during the delay.
void RewardedSkinProgress::PopIn(engine::Transform& t, float duration, float delay, engine::Ease ease) {
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  tweens.Kill(t);
  t.SetLocalScale(_minimumScale);
  tweens.Scale(t, 1.0f, duration).SetDelay(delay).SetEase(ease);
}

// Looks only at the root's own active flag, so it can be true while a parent, such as the flow's
// root, is switched off.
bool RewardedSkinProgress::IsShown() const {
  const engine::RectTransform* root = _parentRectTransform.Get();
  return root && root->GetGameObject().ActiveSelf();
}

void RewardedSkinProgress::ChoosePreview(const UpgradeData& data) {
  const bool ice = data.Glove == Glove::Ice;
  Show(_fireHandGlove, !ice);
  Show(_iceHandGlove, ice);
  Show(_iceBgObj, ice);
  Show(_fireBgObj, !ice);
  if (GlovePreview* p = _glovePreview.Get()) p->Show(data.Glove, _upgradeManager, _userDataManager);
}

// Animates the step just earned, from counter - 1 to counter: with a counter of 2 the bar starts
// at one step and reaches two after a second. Values from 95 percent up are shown as full, so 99
// reads 100%; lower ones are cut to whole numbers, so 66.6 reads 66%.
void RewardedSkinProgress::RunProgress() {
  const int c = _userDataManager ? _userDataManager->GetRewardedSkinProgressCounter() : 0;
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  auto showPercent = [this](float v) {
    if (engine::Text* t = _txtBarPercentage.Get())
      t->SetText((v >= 95 ? std::string("100") : std::to_string(static_cast<int>(v))) + "%");
  };
  auto showFill = [this](float v) {
    if (engine::Image* fill = _imgBarFill.Get()) fill->SetFillAmount(v >= 0.95f ? 1.0f : v);
  };
  if (c <= 0) {
    showPercent(0);
    showFill(0);
    return;
  }
  // The start values are written straight away, so the bar does not show its previous state until
  // the tweens take over.
  showPercent((c - 1) * kStepPercent);
  showFill((c - 1) * kStepFill);
  tweens.Value((c - 1) * kStepPercent, c * kStepPercent, 1.0f, showPercent).SetTarget(*this);
  tweens.Value((c - 1) * kStepFill, c * kStepFill, 1.0f, showFill).SetTarget(*this);
}

// A null upgrade leaves the screen as it was. The data is copied, so the caller's record need not
// outlive the call, and the handlers later work from this copy.
void RewardedSkinProgress::Initialize(bool isProgressCompleted, const UpgradeData* nextUpgradeData) {
  if (!nextUpgradeData) return;
  _data = *nextUpgradeData;
  Show(_awardLightObj, false);
  Show(_freeIcon, false);
  if (engine::Text* t = _txtMessage.Get()) t->SetText("NEW SKIN");
  ChoosePreview(*_data);
  if (engine::RectTransform* root = _parentRectTransform.Get()) root->GetGameObject().SetActive(true);
  if (engine::RectTransform* holder = _gloveRectParent.Get()) holder->SetAnchoredPosition({-332, 528});
  if (engine::RectTransform* frame = _gloveRectTransform.Get()) PopIn(frame->GetTransform(), 0.34f, 0.3f);
  if (engine::RectTransform* bar = _barRectTransform.Get()) PopIn(bar->GetTransform(), 0.35f, 0.3f);
  RunProgress();
  // With progress still running only the bar and the small glove remain; no event is logged and
  // the buttons are not subscribed.
  if (!isProgressCompleted) {
    Show(_btnBuyPrice, false);
    Show(_btnBuyFree, false);
    if (engine::Text* t = _txtOr.Get()) t->GetGameObject().SetActive(false);
    Show(_btnSkip, false);
    Show(_btnClaimFree, false);
    Show(_awardLightObj, false);
    return;
  }
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::GLOVE_SCREEN, {{Strings::LEVEL_ID, levelId}});
  // Ice2 is the glove given for nothing: it gets the FREE badge here and a lone claim button in
  // ShowOffer.
  if (_data->GloveType == GloveType::Ice2) Show(_freeIcon, true);
  if (engine::Text* t = _txtBuyPrice.Get()) t->SetText(std::to_string(_data->Cost));
  // Gold equal to the price is enough. This only sets how the button looks and responds;
  // OnBuyPrice still depends on BuyItem succeeding.
  if (engine::Button* b = _btnBuyPrice.Get()) b->SetInteractable(_userDataManager && _userDataManager->GetGold() >= _data->Cost);
  WireOffer();
  // Until the offer appears, nothing of it can be pressed.
  Show(_btnBuyPrice, false);
  Show(_btnBuyFree, false);
  if (engine::Text* t = _txtOr.Get()) t->GetGameObject().SetActive(false);
  Show(_btnSkip, false);
  Show(_btnClaimFree, false);
  engine::RectTransform* bar = _barRectTransform.Get();
  if (!bar) return;
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // The bar has popped in (0.65 s); it shrinks away 2 s after that tween began.
  Invoke(0.3f + 0.35f, [this] {
    // Each stage looks its widgets up again through the handles, because they may have been
    // destroyed while the previous stage ran.
    engine::RectTransform* b = _barRectTransform.Get();
    if (!b) return;
    engine::TweenManager& tw = GetRuntime().GetTweens();
    // Counted from Initialize, the bar starts to shrink at 0.65 + 2 = 2.65 s and is gone at 2.9 s;
    // the glove then grows and slides until 3.7 s, when ShowOffer runs.
    tw.Scale(b->GetTransform(), _minimumScale, 0.25f).SetDelay(2.0f).SetEase(engine::Ease::InOutBack).OnComplete([this] {
      engine::RectTransform* holder = _gloveRectParent.Get();
      engine::RectTransform* frame = _gloveRectTransform.Get();
      if (frame) engine::UiTweens::SizeDelta(*frame, {840, 840}, 0.8f).SetEase(engine::Ease::InOutBack);
      // Growth and slide last equally long, but only the slide's completion leads on, so ShowOffer
      // runs once. Without a holder it is called directly.
      if (holder)
        engine::UiTweens::AnchorPos(*holder, {-430, 382}, 0.8f).SetEase(engine::Ease::InOutBack).OnComplete([this] {
          ShowOffer();
        });
      else
        ShowOffer();
    });
  });
  (void)tweens;
}

void RewardedSkinProgress::ShowOffer() {
  if (!_data) return;
  Show(_awardLightObj, true);
  auto shrink = [this](engine::GameObject* g) {
    if (g) g->GetTransform().SetLocalScale(_minimumScale);
  };
  engine::GameObject* buy = _btnBuyPrice ? &_btnBuyPrice->GetGameObject() : nullptr;
  engine::GameObject* free = _btnBuyFree ? &_btnBuyFree->GetGameObject() : nullptr;
  engine::GameObject* orText = _txtOr ? &_txtOr->GetGameObject() : nullptr;
  engine::GameObject* skip = _btnSkip ? &_btnSkip->GetGameObject() : nullptr;
  engine::GameObject* claim = _btnClaimFree ? &_btnClaimFree->GetGameObject() : nullptr;
  // Everything is shrunk before it is activated, so no button appears at full size ahead of its
  // pop-in.
  for (engine::GameObject* g : {buy, free, orText, skip, claim}) shrink(g);
  if (_data->GloveType == GloveType::Ice2) {
    if (!claim) return;
    claim->SetActive(true);
    engine::TweenManager& tweens = GetRuntime().GetTweens();
    // Grows over 0.1 s after a 0.15 s delay, then swings between full size and 0.8 without end.
    // The pulse is chained to the completion so that the two scale tweens do not overlap.
    tweens.Scale(claim->GetTransform(), 1.0f, 0.1f).SetDelay(0.15f).SetEase(engine::Ease::InOutBack).OnComplete([this] {
      if (engine::Button* c = _btnClaimFree.Get())
        GetRuntime().GetTweens().Scale(c->GetTransform(), 0.8f, 0.75f).SetLoops(-1, engine::LoopType::Yoyo);
    });
    return;
  }
  for (engine::GameObject* g : {buy, free, orText, skip})
    if (g) g->SetActive(true);
  // Both ways to get the glove appear almost at once, while OR and the skip follow two seconds
  // later.
  if (buy) PopIn(buy->GetTransform(), 0.1f, 0.15f);
  if (free) PopIn(free->GetTransform(), 0.1f, 0.15f);
  if (orText) PopIn(orText->GetTransform(), 0.15f, 2.0f);
  if (skip) PopIn(skip->GetTransform(), 0.15f, 2.0f);
}

// Initialize comes here for every completed progress, so the flag keeps a second subscription from
// running a handler twice per tap.
void RewardedSkinProgress::WireOffer() {
  if (_wired) return;
  _wired = true;
  if (auto* b = _btnBuyPrice.Get()) b->OnClick().Subscribe(*this, [this] { OnBuyPrice(); });
  if (auto* b = _btnBuyFree.Get()) b->OnClick().Subscribe(*this, [this] { OnBuyFree(); });
  if (auto* b = _btnClaimFree.Get()) b->OnClick().Subscribe(*this, [this] { OnClaimFree(); });
  if (auto* b = _btnSkip.Get()) b->OnClick().Subscribe(*this, [this] { OnSkip(); });
}

// Goes through the upgrade manager when there is one and otherwise raises the level directly in
// the user data, never both, or the hand would gain two levels.
void RewardedSkinProgress::UpgradeHand() {
  if (!_data) return;
  if (_upgradeManager) {
    if (_data->Glove == Glove::Ice) _upgradeManager->UpgradeIceSkill();
    else _upgradeManager->UpgradeFireSkill();
  } else if (_userDataManager) {
    if (_data->Glove == Glove::Ice) _userDataManager->UpgradeIceSkill();
    else _userDataManager->UpgradeFireSkill();
  }
}

namespace {
Halvex::Parameters GloveParameters(UserDataManager& user, const UpgradeData& data, const std::string& levelId) {
  const std::int32_t level = data.Glove == Glove::Ice ? user.GetIceUpgradeLevel() : user.GetFireUpgradeLevel();
  return {{Strings::GLOVE_UPGRADE_LEVEL, static_cast<std::int64_t>(level)},
          {Strings::GLOVE_UPGRADE_COST, static_cast<std::int64_t>(data.Cost)},
          {Strings::LEVEL_ID, levelId}};
}
}  // namespace

void RewardedSkinProgress::OnBuyPrice() {
  if (!_data || !_userDataManager) return;
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  // Collected before UpgradeHand, so the event carries the glove level held before the purchase.
  const Halvex::Parameters params = GloveParameters(*_userDataManager, *_data, levelId);
  auto batch = _userDataManager->BatchSaves();  // the gold and the glove it buys, together
  // A refused purchase returns before the message, the event, the counter or the glove is touched,
  // and the offer stays open. The batch lives until the method returns, so Close and its listeners
  // run within it.
  if (!_userDataManager->BuyItem(_data->Cost)) return;
  if (engine::Text* t = _txtMessage.Get()) t->SetText("SKIN UNLOCKED");
  Halvex::Analytics::LogEvent(Strings::GLOVE_UPGRADE_ON_PROGRESS, params);
  _userDataManager->ResetRewardedSkinProgressCounter();
  UpgradeHand();
  Close();
}

void RewardedSkinProgress::OnBuyFree() {
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  if (!ads.IsRewardedAdAvailable()) return;
  engine::Handle<RewardedSkinProgress> self(this);
  // The reward arrives later, so the screen is looked up again through a handle. An advertisement
  // that was not earned changes nothing, and the button can be tried again.
  ads.ShowRewardedAd(Strings::GET_REWARDED_SKIN_RW, [self](bool earned) {
    RewardedSkinProgress* s = self.Get();
    if (!earned || !s || !s->_userDataManager) return;
    s->_userDataManager->ResetRewardedSkinProgressCounter();
    if (s->_interstitialController) s->_interstitialController->RewardedAdCompleted();
    if (engine::Text* t = s->_txtMessage.Get()) t->SetText("SKIN UNLOCKED");
    s->UpgradeHand();
    s->Close();
  });
}

void RewardedSkinProgress::OnClaimFree() {
  if (!_userDataManager) return;
  if (engine::Text* t = _txtMessage.Get()) t->SetText("SKIN UNLOCKED");
  _userDataManager->ResetRewardedSkinProgressCounter();
  UpgradeHand();
  Close();
}

void RewardedSkinProgress::OnSkip() {
  if (!_data || !_userDataManager) return;
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::GLOVE_SKIP, GloveParameters(*_userDataManager, *_data, levelId));
  // Skipping advances the hand's rewarded glove index but not its upgrade level. The record is
  // changed directly, hence the explicit Save, and the counter reset starts the next progress from
  // zero.
  UserData& record = _userDataManager->GetUserData();
  if (_data->Glove == Glove::Ice) ++record.RewardedIceGloveIndex;
  else ++record.RewardedFireGloveIndex;
  _userDataManager->Save();
  _userDataManager->ResetRewardedSkinProgressCounter();
  Close();
}

// Restores the resting position, the 207 frame and the bar's full scale, because Initialize does
// not reset the frame's size and the next showing would otherwise begin with the glove at 840.
// Listeners are called before Hide, so they still find the screen active.
void RewardedSkinProgress::Close() {
  Show(_btnBuyPrice, false);
  Show(_btnBuyFree, false);
  if (engine::Text* t = _txtOr.Get()) t->GetGameObject().SetActive(false);
  Show(_btnSkip, false);
  Show(_btnClaimFree, false);
  Show(_awardLightObj, false);
  if (engine::RectTransform* holder = _gloveRectParent.Get()) holder->SetAnchoredPosition({-332, 528});
  if (engine::RectTransform* frame = _gloveRectTransform.Get()) frame->SetSizeDelta({207, 207});
  if (engine::RectTransform* bar = _barRectTransform.Get()) bar->GetTransform().SetLocalScale(engine::Vec3(1));
  OnRewardedSkinProgressClosed.Invoke();
  Hide();
}

void RewardedSkinProgress::Hide() {
  if (engine::RectTransform* root = _parentRectTransform.Get()) root->GetGameObject().SetActive(false);
}

}  // namespace coldsnap
