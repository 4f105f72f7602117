/*
 * Runs the level success screen from the last enemy's destruction to the next level. Open starts
 * the entrance and then chooses between two sequences: the skin progress screen first and the
 * multiplier after it closes, or the multiplier at once. Closing the multiplier leads to
 * NextLevel, after a pause if the gold counter is still counting. _goldBeforeReward links these
 * steps, as it marks where the counter's last change must have begun. Installer has to run before
 * Initialize, which subscribes to the screens of the flow selected by then.
 */
#include "game/ui/panels/LevelSuccessPanel.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/LoadingScreen.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/EnemyGoldEarningManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/hud/UIGoldPanel.hpp"
#include "game/ui/panels/DynamicRewardsHandler_B.hpp"
#include "game/ui/panels/RewardedSkinProgress_B.hpp"
#include "game/ui/popups/RateUsPopup.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelSuccessPanel);

namespace coldsnap {

void LevelSuccessPanel::Installer(UserDataManager& userDataManager, LoadingScreen* loadingScreen,
                                  LevelManager& levelManager, SceneLoader& sceneLoader, UpgradeManager* upgradeManager,
                                  GameEvents& gameEvents, UiManager& uiManager,
                                  EnemyGoldEarningManager* enemyGoldEarningManager) {
  _userDataManager = &userDataManager;
  _loadingScreen = loadingScreen;
  _levelManager = &levelManager;
  _sceneLoader = &sceneLoader;
  _upgradeManager = upgradeManager;
  _gameEvents = &gameEvents;
  _uiManager = &uiManager;
  // Any id but 2 means flow A. A different id has to be set after this call and before Initialize,
  // or the closing events of the flow in use would not be heard.
  ab_ui_flow_id = 1;
  gameEvents.OnAllEnemiesDestroyed.Subscribe(*this, [this] {
    if (_sceneLoader) _sceneLoader->LoadScene();
  });
  // The manager is optional; without it no bonus event arrives and the row stays hidden unless
  // ShowShatterBonus is called directly.
  if (enemyGoldEarningManager)
    enemyGoldEarningManager->OnShatterBonusPaid.Subscribe(
        *this, [this](std::int32_t gold, std::int32_t enemies) { ShowShatterBonus(gold, enemies); });
}

RewardedSkinProgress* LevelSuccessPanel::ActiveSkinProgress() const {
  return FlowA() ? _rewardedSkinProgress.Get() : _rewardedSkinProgress_B.Get();
}

// The _B handler is used through its base type, so the rest of the panel treats both flows alike.
// Null means that the flow has no such screen, which callers have to check.
DynamicRewardsHandler* LevelSuccessPanel::ActiveRewards() const {
  return FlowA() ? _dynamicRewardsHandler.Get() : static_cast<DynamicRewardsHandler*>(_dynamicRewardsHandler_B.Get());
}

void LevelSuccessPanel::Initialize() {
  // The index is kept from before the win, because the level manager has moved on by the time the
  // panel opens. The heading therefore names the level that was played.
  _loadedLevelIndex = _levelManager ? _levelManager->LevelIndex() : 0;
  if (engine::Text* t = _levelText.Get()) t->SetText("LEVEL " + std::to_string(_loadedLevelIndex + 1));
  UpdateBalanceText();
  if (RewardedSkinProgress* skin = ActiveSkinProgress())
    skin->OnRewardedSkinProgressClosed.Subscribe(*this, [this] { OnRewardedSkinProgressClosed(); });
  if (DynamicRewardsHandler* rewards = ActiveRewards())
    rewards->OnDynamicRewardsClosed.Subscribe(*this, [this] { OnDynamicRewardsClosed(); });
}

// A balance with a counter follows every change of the gold itself, counting.
void LevelSuccessPanel::UpdateBalanceText() {
  // The counter writes to the same text, so setting the final sum here would overwrite the number
  // it is counting through.
  if (_balanceCounter) return;
  if (engine::Text* t = _balanceText.Get()) t->SetText(std::to_string(_userDataManager ? _userDataManager->GetGold() : 0));
}

void LevelSuccessPanel::ShowShatterBonus(std::int32_t gold, std::int32_t enemies) {
  // Paid as the panel opens, after the multiplier screen noted the gold it started from.
  if (_userDataManager) _goldBeforeReward = _userDataManager->GetGold();
  engine::RectTransform* row = _shatterBonus.Get();
  if (!row) return;
  if (engine::Text* t = _txtShatterCount.Get()) t->SetText("x" + std::to_string(enemies));
  if (engine::Text* t = _txtShatterGold.Get()) t->SetText("+" + std::to_string(gold));
  row->GetGameObject().SetActive(true);
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // A bonus shown again restarts its pop from the smallest scale instead of sharing the transform
  // with an unfinished one.
  tweens.Kill(row->GetTransform());
  row->GetTransform().SetLocalScale(_minimumScale);
  tweens.Scale(row->GetTransform(), 1.0f, 0.35f).SetEase(engine::Ease::InOutBack);
}

void LevelSuccessPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  if (engine::RectTransform* row = _shatterBonus.Get()) row->GetGameObject().SetActive(false);  // shown when paid
  // This reads the current index, not the remembered one in the heading. It counts from zero, so 2
  // is the level labelled "LEVEL 3".
  if (_levelManager && _levelManager->LevelIndex() == 2 && _uiManager)
    if (RateUsPopup* rate = _uiManager->GetView<RateUsPopup>()) rate->Open();
  UpdateBalanceText();
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  if (engine::Image* overlay = _imgOverlay.Get()) {
    overlay->SetAlpha(0);
    engine::UiTweens::Fade(*overlay, 1, 0.5f);
  }
  if (engine::RectTransform* heading = _levelClearedRectTransform.Get()) {
    heading->GetTransform().SetLocalScale(_minimumScale);
    tweens.Scale(heading->GetTransform(), 1.0f, 0.35f).SetEase(engine::Ease::InOutBack);
  }
  if (engine::RectTransform* a = _AB_UI_FLOW_A.Get()) a->GetGameObject().SetActive(FlowA());
  if (engine::RectTransform* b = _AB_UI_FLOW_B.Get()) b->GetGameObject().SetActive(!FlowA());
  RewardedSkinProgress* skin = ActiveSkinProgress();
  DynamicRewardsHandler* rewards = ActiveRewards();
  const UpgradeData* next = _upgradeManager ? _upgradeManager->GetAvailableNextUpgradeData() : nullptr;
  // With no upgrade left to work towards there is no progress to show: the multiplier opens
  // directly and the progress counter stays as it is.
  if (!next) {
    if (skin) skin->Hide();
    if (rewards) OpenRewards(*rewards);
    return;
  }
  // The counter moves on for every won level that is not a bonus level; the level index has
  // already been advanced, so the level just played is remembered from initialization.
  Level* level = _levelManager ? _levelManager->GetCurrentLevel() : nullptr;
  const bool bonus = level && level->IsBonusLevel();
  // A bonus level only reads the counter, so it neither brings the skin closer nor loses progress.
  const std::int32_t counter = bonus ? _userDataManager->GetRewardedSkinProgressCounter()
                                     : _userDataManager->IncreaseRewardedSkinProgressCounter();
  // Counting from 0, the first two counted wins give 1 and 2 and show progress beside the
  // multiplier. The third gives 3 and passes the test, so the skin screen comes alone and the
  // multiplier waits for its closing event.
  if (counter > 2) {
    if (rewards) rewards->Hide();
    if (skin) skin->Initialize(true, next);
    else if (rewards) OpenRewards(*rewards);  // nothing to close first: go on to the multiplier
  } else {
    if (skin) skin->Initialize(false, next);
    if (rewards) OpenRewards(*rewards);
  }
}

void LevelSuccessPanel::OnRewardedSkinProgressClosed() {
  UpdateBalanceText();
  if (DynamicRewardsHandler* rewards = ActiveRewards()) OpenRewards(*rewards);
}

void LevelSuccessPanel::OpenRewards(DynamicRewardsHandler& rewards) {
  // The gold must be noted before the screen opens, so that whatever it pays out counts as a
  // change from this value.
  _goldBeforeReward = _userDataManager ? _userDataManager->GetGold() : 0;
  rewards.Open();
}

void LevelSuccessPanel::OnDynamicRewardsClosed() {
  engine::Log::Info("On Dynamic Reward closed! - " + std::to_string(GetTime().RealtimeSinceStartup()));
  UpdateBalanceText();
  if (RewardedSkinProgress* skin = ActiveSkinProgress()) skin->Hide();
  // A second closing event still refreshes the balance and hides the skin screen, but cannot start
  // another level switch.
  if (_leaving) return;
  _leaving = true;
  // The reward was just added: let the counter count it before the next level replaces the panel.
  // After continue an interstitial may have covered the panel while it counted: it counts again.
  UIGoldPanel* counter = _balanceCounter.Get();
  if (counter && counter->GetGameObject().ActiveInHierarchy()) {
    // The count is repeated only if the counter is idle and its last change was this reward. From
    // 130 to 180 with 130 noted, it runs again; if the target is still 130 nothing was gained, and
    // the panel moves on without waiting.
    if (!counter->IsCounting() && counter->LastChangeFrom() == _goldBeforeReward &&
        counter->TargetGold() != _goldBeforeReward)
      counter->RecountLastChange();
    if (counter->IsCounting()) {
      // The wait is a fixed time, not tied to the end of the count, so a count longer than
      // kHoldForCount would be cut off.
      Invoke(kHoldForCount, [this] { NextLevel(); });
      return;
    }
  }
  NextLevel();
}

void LevelSuccessPanel::NextLevel() {
  // The loading screen goes up before the scene is opened, so that it covers the switch. Unlike
  // the fail panel's method of the same name, this one does not advance the level, which has
  // already happened.
  if (_loadingScreen) _loadingScreen->GetGameObject().SetActive(true);
  if (_sceneLoader) _sceneLoader->OpenScene();
}

}  // namespace coldsnap
