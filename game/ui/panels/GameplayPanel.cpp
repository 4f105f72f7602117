/*
 * Runs two timed flows of a played level: the opening of a boss level, chained through nested
 * callbacks, and the level-end countdown, switched on and off by game events. Installer has to run
 * first, since it subscribes the handlers that set the countdown flag and stores the managers used
 * later. Update does nothing until that flag is set, and ends the level itself when the time runs
 * out.
 */
#include "game/ui/panels/GameplayPanel.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/levels/Stage.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/ui/panels/UIBossPanel.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GameplayPanel);

namespace coldsnap {

void GameplayPanel::Installer(GameEvents& gameEvents, LevelManager& levelManager,
                              DestroyEnemyIndicatorManager* destroyEnemyIndicatorManager, SceneLoader& sceneLoader) {
  _gameEvents = &gameEvents;
  _levelManager = &levelManager;
  _destroyEnemyIndicatorManager = destroyEnemyIndicatorManager;
  _sceneLoader = &sceneLoader;
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage&) { EnableLevelEndTimer(); });
  // Whichever of these two events comes first cancels the countdown, so Update no longer ends the
  // level; a second stop changes nothing.
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level&, bool) { StopLevelEndTimer(); });
  gameEvents.OnAllEnemiesDestroyed.Subscribe(*this, [this] { StopLevelEndTimer(); });
}

void GameplayPanel::EnableLevelEndTimer() {
  _isLevelEndTimerEnable = true;
  if (engine::Text* t = _levelEndTimerText.Get()) t->GetGameObject().SetActive(true);
}

void GameplayPanel::StopLevelEndTimer() {
  _isLevelEndTimerEnable = false;
  if (engine::Text* t = _levelEndTimerText.Get()) t->GetGameObject().SetActive(false);
}

void GameplayPanel::Open(Callback onOpenCallback) {
  PanelBase::Open(std::move(onOpenCallback));
  UIBossPanel* boss = _uiBossPanel.Get();
  if (!boss || !_levelManager || !_levelManager->IsBossLevel()) return;
  boss->Open([this] {
    Invoke(kBossIntroHold, [this] {
      // Looked up again because the boss panel may have been destroyed during the hold.
      UIBossPanel* intro = _uiBossPanel.Get();
      if (!intro) return;
      // Captures a copy of the handle instead of `this`, so this last step does not depend on the
      // gameplay panel still existing.
      intro->Close([levels = _levelManager] {
        if (levels) levels->StartLevel();
      });
    });
  });
}

void GameplayPanel::Update() {
  if (!_isLevelEndTimerEnable) return;
  _endTimer += GetTime().DeltaTime();
  const float remaining = kLevelEndCountdown - _endTimer;
  // One decimal; the last frame can overshoot 0, which is shown as 0.0 rather than "-0.0".
  if (engine::Text* t = _levelEndTimerText.Get()) t->SetText(fmt::format("{:.1f}", std::max(remaining, 0.0f)));
  if (remaining > 0) return;
  // Cleared first, so later frames return at the top and one countdown ends the level once.
  _isLevelEndTimerEnable = false;
  if (_destroyEnemyIndicatorManager) _destroyEnemyIndicatorManager->CloseAllIndicators();
  if (_sceneLoader) _sceneLoader->LoadScene();
  if (_levelManager) _levelManager->LevelSuccess();
}

}  // namespace coldsnap
