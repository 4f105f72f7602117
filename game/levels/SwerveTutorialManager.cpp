/*
 * Switches the drag hint by hub events and by the pointer. Level and stage events lead to Enable
 * if the level index is low enough, the closing events lead to Hide, and between them Update shows
 * or hides the picture as the finger lifts or presses. _isActive gates Update, so pointer input
 * cannot bring the picture back after Hide.
 */
#include "game/levels/SwerveTutorialManager.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SwerveTutorialManager);

namespace coldsnap {

void SwerveTutorialManager::Installer(GameEvents& gameEvents, LevelManager& levelManager) {
  _gameEvents = &gameEvents;
  _levelManager = engine::Handle<LevelManager>(&levelManager);
  gameEvents.OnLevelStarted.Subscribe(*this, [this](Level&) { EnableOnTutorialLevels(); });
  gameEvents.OnStageStarted.Subscribe(*this, [this](Stage&) { EnableOnTutorialLevels(); });
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage&) { EnableOnTutorialLevels(); });
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level&, bool) { Hide(); });
  gameEvents.OnAllEnemiesDestroyed.Subscribe(*this, [this] { Hide(); });
}

void SwerveTutorialManager::EnableOnTutorialLevels() {
  LevelManager* levels = _levelManager.Get();
  // Indices 0 and 1 pass, 2 and above do not. Without a level manager nothing is shown.
  if (levels && levels->LevelIndex() <= kLastTutorialLevel) Enable();
}

void SwerveTutorialManager::Enable() {
  GetGameObject().SetActive(true);
  // A finger already down (dragging on into a new stage) keeps the hint away until it lifts.
  const engine::Input* input = GetRuntime().Find<engine::Input>();
  if (engine::GameObject* drag = _dragImage.Get()) drag->SetActive(!(input && input->PointerHeld()));
  _isActive = true;
}

void SwerveTutorialManager::Hide() {
  GetGameObject().SetActive(false);
  // The picture is switched off separately because it need not be a child of this object.
  if (engine::GameObject* drag = _dragImage.Get()) drag->SetActive(false);
  _isActive = false;
}

bool SwerveTutorialManager::IsHintShown() const {
  const engine::GameObject* drag = _dragImage.Get();
  // Asks the hierarchy, so a picture under an inactive parent counts as not shown.
  return drag && drag->ActiveInHierarchy();
}

void SwerveTutorialManager::Update() {
  if (!_isActive) return;
  const engine::Input* input = GetRuntime().Find<engine::Input>();
  engine::GameObject* drag = _dragImage.Get();
  if (!input || !drag) return;
  if (input->PointerPressed()) drag->SetActive(false);
  // Tested after the press, so a tap that begins and ends within one frame leaves the hint
  // visible.
  if (input->PointerReleased()) drag->SetActive(true);
}

}  // namespace coldsnap
