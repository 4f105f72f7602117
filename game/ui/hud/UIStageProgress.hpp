#pragma once
// The stage bar of the level in play: bar i serves levels of i + 1 playable stages (i + 2 with the
// end stage). Chosen and reset when the level starts (none on a boss level, none for a stage count
// without a bar), one mark filled per completed stage, closed when the level ends.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/ui/hud/UIStageBar.hpp"

namespace coldsnap {

class GameEvents;
class Level;
class LevelManager;

class UIStageProgress : public engine::Behaviour {
 public:
  void Installer(LevelManager& levelManager, GameEvents& gameEvents);
  void Initialize();

  UIStageBar* ActiveStageBar() const { return _activeStageBar.Get(); }
  const std::vector<engine::Handle<UIStageBar>>& Bars() const { return _uiStageBars; }

 private:
  friend struct GameplayHudLayout;
  void OnLevelStarted(Level& level);

  std::vector<engine::Handle<UIStageBar>> _uiStageBars;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<UIStageBar> _activeStageBar;
};

}  // namespace coldsnap
