/*
 * Turns each destroyed-enemy event into one marker: the enemy's indicator transform is converted
 * to a canvas position, and the factory's new marker is placed there.
 */
#include "game/ui/hud/UIOverlayGold.hpp"

#include "engine/assets/Reflect.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UiUtils.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIOverlayGold);

namespace coldsnap {

void UIOverlayGold::Installer(GameEvents& gameEvents, LevelManager& levelManager) {
  _gameEvents = &gameEvents;
  _levelManager = &levelManager;
  gameEvents.OnEnemyDestroyed.Subscribe(*this, [this](IHittable& e) { SpawnOverlayGoldUI(e); });
}

void UIOverlayGold::SpawnOverlayGoldUI(IHittable& enemy) {
  engine::Canvas* canvas = _canvas.Get();
  // An empty std::function throws when called, so a missing factory, like a missing canvas, spawns
  // nothing and leaves the count unchanged.
  if (!canvas || !_overlayGoldPrefab) return;
  const ScreenPositionInfo at =
      UiUtils::GetWorldPositionToUIPosition(enemy.GetIndicatorTransform(), canvas->Rect().Size());
  engine::RectTransform& marker = _overlayGoldPrefab(canvas->Rect());
  marker.SetAnchoredPosition({at.position.x, at.position.y});
  ++_spawned;
}

}  // namespace coldsnap
