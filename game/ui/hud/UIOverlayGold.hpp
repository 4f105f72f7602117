#pragma once
// A short-lived gold marker at the screen position of every destroyed enemy. The marker rises,
// fades and removes itself.
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace coldsnap {

class GameEvents;
class IHittable;
class LevelManager;

class UIOverlayGold : public engine::Behaviour {
 public:
  // Builds one marker under `parent`; stands in for the marker template.
  using MarkerFactory = std::function<engine::RectTransform&(engine::RectTransform& parent)>;

  void Installer(GameEvents& gameEvents, LevelManager& levelManager);
  void SpawnOverlayGoldUI(IHittable& enemy);
  int SpawnedCount() const { return _spawned; }

 private:
  friend class GameplayPanelLayout;
  friend struct ViewProbe;  // tests read the authored references
  MarkerFactory _overlayGoldPrefab;
  engine::Handle<engine::Canvas> _canvas;
  GameEvents* _gameEvents = nullptr;
  engine::Handle<LevelManager> _levelManager;
  int _spawned = 0;
};

}  // namespace coldsnap
