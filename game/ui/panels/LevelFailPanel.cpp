/*
 * Drives the level failed screen from opening to the scene switch. Installer stores the
 * collaborators, Initialize writes the level label and connects the buttons, and Open asks for the
 * scene to be loaded before it plays the entrance. Retry and skip both end in
 * SceneLoader::OpenScene, and they share _leaving so that the first to commit blocks the other.
 */
#include "game/ui/panels/LevelFailPanel.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/ui/hud/HitFlash.hpp"
#include "game/services/Strings.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelFailPanel);

namespace coldsnap {

void LevelFailPanel::Installer(InterstitialController& interstitialController, LevelManager& levelManager,
                               SceneLoader& sceneLoader) {
  _interstitialController = &interstitialController;
  _levelManager = &levelManager;
  _sceneLoader = &sceneLoader;
}

void LevelFailPanel::Initialize() {
  // The index counts from zero, so index 4 reads "LEVEL 5"; without a level manager the label
  // falls back to "LEVEL 1".
  if (engine::Text* t = _levelText.Get())
    t->SetText("LEVEL " + std::to_string((_levelManager ? _levelManager->LevelIndex() : 0) + 1));
  // A repeated call refreshes the label but must not subscribe again, or one tap would run its
  // handler twice.
  if (_wired) return;
  _wired = true;
  if (auto* b = _skipButton.Get()) b->OnClick().Subscribe(*this, [this] { OnSkipButtonClicked(); });
  if (auto* b = _retryButton.Get()) b->OnClick().Subscribe(*this, [this] { OnRetryButtonClicked(); });
}

void LevelFailPanel::Open(Callback onOpenCallback) {
  if (_sceneLoader) _sceneLoader->LoadScene();
  PanelBase::Open(std::move(onOpenCallback));
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  // The hit (red flash, shake) reads first; the panel comes in as it fades. The retry button
  // keeps its time.
  const float hit = HitFlash::kSeconds;
  if (engine::Image* overlay = _imgOverlay.Get()) {
    overlay->SetAlpha(0);
    engine::UiTweens::Fade(*overlay, 1, 0.5f).SetDelay(hit);
  }
  // Any tween still running on the transform is stopped first, so that it cannot compete with the
  // new one for the scale.
  auto pop = [&](engine::Transform& t, float duration, float delay, engine::Ease ease) {
    tweens.Kill(t);
    t.SetLocalScale(_minimumScale);
    tweens.Scale(t, 1.0f, duration).SetDelay(delay).SetEase(ease);
  };
  if (auto* r = _levelFailedRectTransform.Get()) pop(r->GetTransform(), 0.35f, hit, engine::Ease::InOutBack);
  if (auto* b = _skipButton.Get()) pop(b->GetTransform(), 0.35f, hit + 0.3f, engine::Ease::InOutBack);
  // This delay counts from the opening and does not include the hit time, unlike the two above:
  // retry starts growing at 2 s and is full size at 2.25 s.
  if (auto* b = _retryButton.Get()) pop(b->GetTransform(), 0.25f, 2.0f, engine::Ease::Linear);
}

void LevelFailPanel::OnRetryButtonClicked() {
  // One way out only: a second tap while the interstitial shows or the scene switches does nothing.
  if (_leaving) return;
  _leaving = true;
  if (_interstitialController && _interstitialController->GetIntersititialType() == IntersititialType::Freq &&
      _interstitialController->IsInterstitialAdsReady()) {
    // The callback captures these pointers instead of the panel, so it does not depend on the
    // panel still existing when the interstitial ends.
    SceneLoader* loader = _sceneLoader;
    InterstitialController* interstitial = _interstitialController;
    Halvex::AdManager::Instance().ShowInterstitialAd(Strings::LEVEL_FAIL_IS, [loader, interstitial] {
      if (loader) loader->OpenScene();
      if (interstitial) interstitial->RewardedAdCompleted();
    });
    return;
  }
  if (_sceneLoader) _sceneLoader->OpenScene();
}

void LevelFailPanel::OnSkipButtonClicked() {
  if (_leaving) return;
  Halvex::AdManager& ads = Halvex::AdManager::Instance();
  // Without an advertisement the tap changes nothing: _leaving stays false and retry keeps
  // working.
  if (!ads.IsRewardedAdAvailable()) return;
  // The panel may be gone when the advertisement ends; the handle then yields null and the
  // callback stops.
  engine::Handle<LevelFailPanel> self(this);
  ads.ShowRewardedAd(Strings::SKIP_LEVEL_RW, [self](bool earned) {
    LevelFailPanel* panel = self.Get();
    // _leaving is tested again because retry may have been tapped since the advertisement was
    // requested. It is set only once the reward is earned, so an advertisement broken off leaves
    // both buttons usable.
    if (!earned || !panel || panel->_leaving) return;
    panel->_leaving = true;
    if (panel->_interstitialController) panel->_interstitialController->RewardedAdCompleted();
    panel->Close();
    panel->NextLevel();
  });
}

void LevelFailPanel::NextLevel() {
  // Advancing the level is what separates a skip from a retry, which opens the scene without this
  // step.
  if (_levelManager) _levelManager->NextLevel();
  if (_sceneLoader) _sceneLoader->OpenScene();
}

}  // namespace coldsnap
