#pragma once
// The view present while a level is played. It owns the boss introduction at the start of a boss
// level (the level starts once the intro has opened, held 1 s and closed) and the level-end
// countdown: 15 s after the last stage is completely frozen the level succeeds by itself.
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

class DestroyEnemyIndicatorManager;
class GameEvents;
class LevelManager;
class SceneLoader;
class UIBossPanel;

class GameplayPanel : public PanelBase {
 public:
  static constexpr float kLevelEndCountdown = 15.0f;  // seconds
  static constexpr float kBossIntroHold = 1.0f;       // seconds

  void Installer(GameEvents& gameEvents, LevelManager& levelManager,
                 DestroyEnemyIndicatorManager* destroyEnemyIndicatorManager, SceneLoader& sceneLoader);
  void Open(Callback onOpenCallback = {}) override;
  void EnableLevelEndTimer();
  void Update() override;

  bool IsLevelEndTimerEnabled() const { return _isLevelEndTimerEnable; }
  const engine::Text* LevelEndTimerText() const { return _levelEndTimerText.Get(); }

 private:
  friend class GameplayPanelLayout;
  friend class BossIntroLayout;
  friend struct ViewProbe;  // tests read the authored references
  void StopLevelEndTimer();

  engine::Handle<engine::Text> _levelEndTimerText;
  engine::Handle<UIBossPanel> _uiBossPanel;
  float _endTimer = 0;
  bool _isLevelEndTimerEnable = false;
  GameEvents* _gameEvents = nullptr;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<DestroyEnemyIndicatorManager> _destroyEnemyIndicatorManager;
  SceneLoader* _sceneLoader = nullptr;
};

}  // namespace coldsnap
