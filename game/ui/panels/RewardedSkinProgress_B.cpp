/*
 * Runs the progress bar and, when the progress is complete, follows it with a rewarded offer and a
 * skip. Initialize copies the next upgrade into _data, wires the two buttons once and schedules
 * the reveal. An earned advertisement leads through the upgrade into Close, which raises the
 * closed event.
 */
#include "game/ui/panels/RewardedSkinProgress_B.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/panels/NewCharacterUnlocked.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::RewardedSkinProgress_B);

namespace coldsnap {

void RewardedSkinProgress_B::Initialize(bool isProgressCompleted, const UpgradeData* nextUpgradeData) {
  Hide();
  // With no next upgrade the call ends here: the bar doesn't run, and _data keeps what it held.
  if (!nextUpgradeData) return;
  _data = *nextUpgradeData;
  ChoosePreview(*_data);
  RunProgress();
  if (!isProgressCompleted) {
    Show(_btnGetRV, false);
    Show(_btnSkip, false);
    return;
  }
  if (NewCharacterUnlocked* screen = _newCharacterUnlocked.Get()) screen->Initialize(nextUpgradeData);
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::GLOVE_SCREEN, {{Strings::LEVEL_ID, levelId}});
  // Initialize can run many times on the same object. Without this flag each run would subscribe
  // again, and one tap would fire several handlers.
  if (!_wiredB) {
    _wiredB = true;
    if (auto* b = _btnGetRV.Get())
      b->OnClick().Subscribe(*this, [this] {
        Halvex::AdManager& ads = Halvex::AdManager::Instance();
        if (!ads.IsRewardedAdAvailable()) return;
        // The advertisement may finish after this screen is gone, so the callback keeps a handle
        // rather than `this` and looks it up again. If the reward isn't earned, nothing changes
        // and the offer stays open.
        engine::Handle<RewardedSkinProgress_B> self(this);
        ads.ShowRewardedAd(Strings::GET_REWARDED_SKIN_RW, [self](bool earned) {
          RewardedSkinProgress_B* s = self.Get();
          if (!earned || !s || !s->_userDataManager) return;
          s->_userDataManager->ResetRewardedSkinProgressCounter();
          if (s->_interstitialController) s->_interstitialController->RewardedAdCompleted();
          // The hand is upgraded before Close, so listeners of the closed event run after the
          // upgrade.
          s->UpgradeHand();
          s->Close();
        });
      });
    if (auto* b = _btnSkip.Get()) b->OnClick().Subscribe(*this, [this] { OnSkip(); });
  }
  // The delays below count from the end of this 1.5 s wait. The rewarded button pops in at 1.5 +
  // 0.45 = 1.95 s after Initialize and the skip at 1.5 + 2.0 = 3.5 s.
  Invoke(1.5f, [this] {
    if (engine::RectTransform* root = _parentRectTransform.Get()) root->GetGameObject().SetActive(true);
    if (auto* t = _newCharacterUnlockedTitle.Get()) PopIn(t->GetTransform(), 0.2f, 0.15f);
    if (auto* g = _specialGloveParent.Get()) PopIn(g->GetTransform(), 0.2f, 0.35f);
    // The buttons were hidden by an earlier screen or close; without them the offer is a dead end.
    Show(_btnGetRV, true);
    Show(_btnSkip, true);
    if (auto* b = _btnGetRV.Get()) PopIn(b->GetTransform(), 0.2f, 0.45f);
    if (auto* b = _btnSkip.Get()) PopIn(b->GetTransform(), 0.15f, 2.0f);
  });
}

void RewardedSkinProgress_B::Close() {
  Show(_btnGetRV, false);
  Show(_btnSkip, false);
  if (engine::RectTransform* bar = _barRectTransform.Get()) bar->GetTransform().SetLocalScale(engine::Vec3(1));
  OnRewardedSkinProgressClosed.Invoke();
  Hide();
}

}  // namespace coldsnap
