/*
 * Shows and hides a hint by toggling the enabled flag of its two graphics, leaving its own object
 * active. Each handle is checked before use, so an unassigned picture or animator is simply passed
 * over.
 */
#include "game/ui/hud/TutorialHand.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::TutorialHand);

namespace coldsnap {

void TutorialHand::Installer(GameEvents& gameEvents, LevelManager& levelManager, engine::Camera* mainCamera) {
  _mainCamera = engine::Handle<engine::Camera>(mainCamera);
  // Taken once at install time; a later change of the manager's current level isn't followed here.
  _currentLevel = engine::Handle<Level>(levelManager.GetCurrentLevel());
  gameEvents.OnLevelStarted.Subscribe(*this, [this](Level&) { _hasLevelStarted = true; });
}

void TutorialHand::Show() {
  if (engine::Graphic* g = _imgHand.Get()) g->SetEnabled(true);
  if (engine::Graphic* g = _imgCrosshair.Get()) g->SetEnabled(true);
}

void TutorialHand::Hide() {
  if (engine::Graphic* g = _imgHand.Get()) g->SetEnabled(false);
  if (engine::Graphic* g = _imgCrosshair.Get()) g->SetEnabled(false);
}

// Judged by the hand alone, whatever the crosshair's state. An inactive object counts as not shown
// even if the graphic is enabled.
bool TutorialHand::IsShown() const {
  const engine::Graphic* g = _imgHand.Get();
  return g && g->IsActiveAndEnabled();
}

// Switches off the animator's whole object, not only the component, so whatever is drawn there
// disappears too.
void TutorialHand::StopAnimation() {
  if (engine::Animator* a = _animator.Get()) {
    a->SetEnabled(false);
    a->GetGameObject().SetActive(false);
  }
}

void TutorialHand::OnAnyHandUpgraded(int /*obj*/) {
  Hide();
  Invoke(kShowAgainAfter, [this] { Show(); });
}

}  // namespace coldsnap
