/*
 * Runs the reward screen after a level: it counts up the gold earned and lets the player either
 * take it as it is or multiply it through a rewarded ad. Open fills the texts, wires the buttons
 * and starts the swinging arrow; Update then turns the arrow's angle into the multiplier that a
 * claim pays out. Both buttons credit the gold, log the balance and end in Close, which tells the
 * listeners. Earnings are worked out from the destroyed count whenever they are needed, not
 * stored.
 */
#include "game/ui/panels/DynamicRewardsHandler.hpp"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/levels/BonusLevelStage.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/ui/panels/DynamicRewardsHandler_B.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::DynamicRewardsHandler);
ENGINE_REGISTER_BEHAVIOUR(coldsnap::DynamicRewardsHandler_B);

namespace coldsnap {
namespace {

// Kills tweens already running on the transform so that an earlier pop cannot fight the new one.
// The starting scale is set at once, so the widget stays at that size during the delay.
void PopIn(engine::Runtime& rt, engine::Transform& t, engine::Vec3 from, float duration, float delay,
           engine::Ease ease = engine::Ease::InOutBack) {
  rt.GetTweens().Kill(t);
  t.SetLocalScale(from);
  rt.GetTweens().Scale(t, 1.0f, duration).SetDelay(delay).SetEase(ease);
}

// The bonus level's chopper stage, when this scene's container holds one (it binds itself when the
// bonus level starts); none on every other level.
BonusLevelStage* BonusStageOf(const engine::Scene& scene) {
  engine::Container* c = engine::Container::ForScene(scene);
  return c ? c->Resolve<BonusLevelStage>() : nullptr;
}

void SetShown(const engine::Handle<engine::Button>& b, bool shown) {
  if (engine::Button* button = b.Get()) button->GetGameObject().SetActive(shown);
}

}  // namespace

// The enemy counter may be null, in which case the earnings outside the bonus level are zero.
// Update stays idle until Open sets the enabled flag.
void DynamicRewardsHandler::Installer(UserDataManager& userDataManager, InterstitialController& interstitialController,
                                      LevelManager& levelManager, DestroyEnemyManager* destroyEnemyManager,
                                      AudioManager* audioManager) {
  _audioManager = engine::Handle<AudioManager>(audioManager);
  _userDataManager = &userDataManager;
  _interstitialController = &interstitialController;
  _levelManager = &levelManager;
  _destroyEnemyManager = destroyEnemyManager;
  _isEnabled = false;
}

// Expects an angle from 0 to 360, so the negative half of the swing arrives as 315 to 360. The
// zones mirror each other around 0: both 340 and 12 give 4. Small gaps lie between the zones, and
// an angle in one, such as 348.7, keeps the previous multiplier instead of dropping to some
// default.
std::int32_t DynamicRewardsHandler::MultiplierFor(float z, std::int32_t previous) {
  if ((z >= 349.5f && z <= 359.99f) || (z >= 0 && z <= 10.34f)) return 5;
  if ((z >= 336 && z <= 348) || (z >= 10.35f && z <= 23.5f)) return 4;
  if ((z >= 325 && z <= 335) || (z >= 23.6f && z <= 34.5f)) return 3;
  if ((z >= 315 && z <= 324) || (z >= 34.6f && z <= 45)) return 2;
  return previous;
}

// The bonus level pays per destroyed helicopter; every other level per destroyed enemy.
std::int32_t DynamicRewardsHandler::EarningsIn(const engine::Scene& scene) {
  if (const BonusLevelStage* bonus = BonusStageOf(scene)) return kGoldPerEnemy * bonus->DestroyedChopperAmount;
  // This static form has no injected counter to use, so it resolves one from the scene's
  // container; without a container or a counter the result is zero.
  engine::Container* c = engine::Container::ForScene(scene);
  const DestroyEnemyManager* destroyed = c ? c->Resolve<DestroyEnemyManager>() : nullptr;
  return kGoldPerEnemy * (destroyed ? destroyed->DestroyedEnemyCount() : 0);
}

std::int32_t DynamicRewardsHandler::GetEarnings() const {
  if (const BonusLevelStage* bonus = BonusStageOf(GetScene())) return kGoldPerEnemy * bonus->DestroyedChopperAmount;
  return kGoldPerEnemy * (_destroyEnemyManager ? _destroyEnemyManager->DestroyedEnemyCount() : 0);
}

// Follows the root's own active flag, so a screen without a root counts as closed.
bool DynamicRewardsHandler::IsOpen() const {
  const engine::RectTransform* root = _parentRectTransform.Get();
  return root && root->GetGameObject().ActiveSelf();
}

void DynamicRewardsHandler::Open() {
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::CONTINUE_SCREEN, {{Strings::LEVEL_ID, levelId}});
  if (engine::RectTransform* root = _parentRectTransform.Get()) root->GetGameObject().SetActive(true);
  // Outside the bonus level this zero stays until the count-up below takes over.
  if (engine::Text* t = _txtRewardAmount.Get()) t->SetText("0");
  if (const BonusLevelStage* bonus = BonusStageOf(GetScene())) {
    if (engine::Text* t = _txtBrokenAmount.Get()) t->SetText("x" + std::to_string(bonus->DestroyedChopperAmount));
    if (engine::Text* t = _txtRewardAmount.Get()) t->SetText(std::to_string(bonus->DestroyedChopperAmount * kGoldPerEnemy));
  } else {
    const int destroyed = _destroyEnemyManager ? _destroyEnemyManager->DestroyedEnemyCount() : 0;
    if (engine::Text* t = _txtBrokenAmount.Get()) t->SetText("x" + std::to_string(destroyed));
  }
  // The screen can be opened more than once, but the buttons are subscribed only the first time;
  // otherwise one click would run its handler several times and credit the gold again.
  if (!_wired) {
    _wired = true;
    if (auto* b = _dynamicClaimButton.Get()) b->OnClick().Subscribe(*this, [this] { OnDynamicClaimButtonClicked(); });
    if (auto* b = _continueButton.Get()) b->OnClick().Subscribe(*this, [this] { OnContinueButtonClicked(); });
    // The next button, where there is one, shares the continue handler and so pays the same plain
    // amount.
    if (HasNextButton())
      if (auto* b = _nextButton.Get()) b->OnClick().Subscribe(*this, [this] { OnContinueButtonClicked(); });
  }
  if (HasNextButton()) SetShown(_nextButton, false);
  if (ShowsButtonsOnOpen()) {
    SetShown(_continueButton, true);
    SetShown(_dynamicClaimButton, true);
  }
  StartDynamicArrow();
  _isEnabled = true;
  engine::Runtime& rt = GetRuntime();
  if (engine::RectTransform* box = _rewardsRectTransform.Get()) PopIn(rt, box->GetTransform(), _minimumScale, 0.35f, 0.3f);
  // The count-up starts when the box has popped in.
  Invoke(0.3f + 0.35f, [this] {
    // An earlier count-up is stopped first so that two tweens do not write the same text. The
    // earnings are read when this runs, 0.65 seconds after opening, and the count ends 0.7 seconds
    // later.
    _rewardAmountTextTween.Kill();
    _rewardAmountTextTween = GetRuntime()
                                 .GetTweens()
                                 .Value(0, static_cast<float>(GetEarnings()), 0.7f,
                                        [this](float v) {
                                          // The tween yields fractions, so each step is rounded to
                                          // a whole number before it is shown.
                                          if (engine::Text* t = _txtRewardAmount.Get())
                                            t->SetText("+" + std::to_string(static_cast<long>(std::nearbyint(v))));
                                        })
                                 .SetTarget(*this);
  });
  // The delays stagger the choices: the claim button starts at 0.85 seconds, while the \"or\" text
  // and the continue button wait until 2 seconds, after the count-up has ended at about 1.35.
  if (auto* b = _dynamicClaimButton.Get()) PopIn(rt, b->GetTransform(), _minimumScale, 0.3f, 0.85f);
  if (auto* t = _txtOr.Get()) PopIn(rt, t->GetTransform(), _minimumScale, 0.3f, 2.0f);
  if (auto* b = _continueButton.Get()) PopIn(rt, b->GetTransform(), _minimumScale, 0.25f, 2.0f, engine::Ease::Linear);
}

// Hides the screen without telling the listeners; Close is the one that also raises the event.
void DynamicRewardsHandler::Hide() {
  if (engine::RectTransform* root = _parentRectTransform.Get()) root->GetGameObject().SetActive(false);
}

void DynamicRewardsHandler::Close() {
  Hide();
  // Raised after hiding, so a listener that asks IsOpen already gets false.
  OnDynamicRewardsClosed.Invoke();
}

void DynamicRewardsHandler::SetArrow(float z) {
  if (engine::RectTransform* arrow = _dynamicArrowPivot.Get()) arrow->GetTransform().SetLocalEulerAngles({0, 0, z});
}

void DynamicRewardsHandler::StartDynamicArrow() {
  engine::RectTransform* arrow = _dynamicArrowPivot.Get();
  if (!arrow) return;
  // A swing left over from an earlier opening would write the angle alongside the new one. One
  // sweep takes a second, so there and back takes two, repeating until the tween is killed.
  _dynamicArrowTween.Kill();
  SetArrow(-45);
  // The swing runs on its own angle from -45 to 45 and back, through 0 (the middle of the dial).
  _dynamicArrowTween = GetRuntime()
                           .GetTweens()
                           .Value(-45, 45, 1.0f, [this](float z) { SetArrow(z); })
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetTarget(arrow->GetTransform());
}

void DynamicRewardsHandler::StopDynamicArrow() { _dynamicArrowTween.Kill(); }

void DynamicRewardsHandler::Update() {
  if (!_isEnabled) return;
  const engine::RectTransform* arrow = _dynamicArrowPivot.Get();
  if (!arrow) return;
  // The last multiplier is passed in so that the gaps between zones keep it. Going from 4 through
  // a gap to 3 therefore ticks once, not twice.
  const std::int32_t multiplier = MultiplierFor(arrow->GetTransform().LocalEulerAngles().z, _finalMultiplier);
  // A tick each time the swinging arrow crosses into another zone.
  if (multiplier != _finalMultiplier)
    if (AudioManager* audio = _audioManager.Get()) audio->PlayAudio(AudioType::RewardDial, false);
  // Kept as a member because the claim callback pays with it; once the arrow stands still, later
  // frames work out the same value again.
  _finalMultiplier = multiplier;
  if (engine::Text* t = _txtFinalDynamicRewardAmount.Get()) t->SetText(std::to_string(_finalMultiplier * GetEarnings()));
}

// Needs the user data manager to be set: it is used here without a check, and both callers test it
// beforehand.
void DynamicRewardsHandler::LogBalance() {
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::LEVEL_SUCCESS_BALANCE,
                              {{Strings::LEVEL_SUCCESS_BALANCE, static_cast<std::int64_t>(_userDataManager->GetGold())},
                               {Strings::LEVEL_ID, levelId}});
}

void DynamicRewardsHandler::OnDynamicClaimButtonClicked() {
  // Stopping the arrow first fixes the multiplier the player aimed for, so it does not go on
  // changing while the ad runs.
  StopDynamicArrow();
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  if (!ads.IsRewardedAdAvailable()) return;
  // The ad finishes later, when this screen may already be gone, so the callback holds a handle
  // and looks the object up again instead of capturing the raw pointer.
  engine::Handle<DynamicRewardsHandler> self(this);
  ads.ShowRewardedAd(Strings::X3_CLAIM_RW, [self](bool earned) {
    DynamicRewardsHandler* h = self.Get();
    // An ad that was not watched to its reward credits nothing and leaves the screen open.
    if (!earned || !h || !h->_userDataManager) return;
    // The first amount is multiplied and the second is the plain earnings: with a multiplier of 4
    // and earnings of 30 this passes 120 and 30. The continue button passes the plain amount for
    // both.
    h->_userDataManager->CreditReward(h->_finalMultiplier * h->GetEarnings(), h->GetEarnings());
    if (h->_interstitialController) h->_interstitialController->RewardedAdCompleted();
    h->LogBalance();
    h->Close();
  });
}

void DynamicRewardsHandler::OnContinueButtonClicked() {
  const std::string levelId =
      _levelManager ? _levelManager->GetLevelIdForBalanceEvent(_levelManager->LevelIndex()) : "";
  Halvex::Analytics::LogEvent(Strings::CONTINUE, {{Strings::LEVEL_ID, levelId}});
  if (auto* b = _continueButton.Get()) b->SetEnabled(false);
  if (auto* b = _dynamicClaimButton.Get()) b->SetEnabled(false);
  engine::Log::Info("On Continue button! - " + std::to_string(GetTime().RealtimeSinceStartup()));
  if (!_userDataManager) return;
  // The plain reward is credited before any interstitial starts, so it does not depend on the ad's
  // callback; the multiplied claim, in contrast, is paid only inside its callback.
  _userDataManager->CreditReward(GetEarnings(), GetEarnings());
  LogBalance();
  if (AsksInterstitialTest()) Halvex::Analytics::GetGroupForABTest(Strings::INTER_V0);
  // An interstitial is shown only when the controller is of the Freq type and reports an ad ready;
  // otherwise the screen closes straight away.
  if (_interstitialController && _interstitialController->GetIntersititialType() == IntersititialType::Freq &&
      _interstitialController->IsInterstitialAdsReady()) {
    engine::Handle<DynamicRewardsHandler> self(this);
    Halvex::AdManager::Instance().ShowInterstitialAd(Strings::LEVEL_SUCCESS_IS, [self] {
      DynamicRewardsHandler* h = self.Get();
      if (!h) return;
      if (h->_interstitialController) h->_interstitialController->RewardedAdCompleted();
      h->Close();
    });
    // Closing is left to the ad's callback here. Falling through would raise the closed event
    // while the ad is still starting, and a second time when it ends.
    return;
  }
  Close();
}

}  // namespace coldsnap
