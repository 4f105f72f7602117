#pragma once
// The boss's remaining unfrozen share as a bar, shown while the boss stage runs (whichever stage of
// the level holds the boss: the bar opens when that stage starts). It swells while
// the boss is being frozen and shakes once as the boss's freeze passes each quarter (at most one
// shake starts per frame).
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"

namespace coldsnap {

class EnemyHandler;
class GameEvents;
class Level;
class LevelManager;
class Stage;

class UIBossHealthBar : public engine::Behaviour {
 public:
  void Installer(LevelManager& levelManager, GameEvents& gameEvents);
  void Open();
  void Close();
  void OnLevelStarted(Level& level);
  void OnStageStarted(Stage& stage);
  void OnBossHealthChanged(float value);
  void OnStageCompleted(Stage& stage);
  void OnLevelCompleted(Level& level, bool result);
  void ShakeBar();
  // Shows `boss` from now on (once per level).
  void ShowBoss(EnemyHandler& boss);
  void Update() override;
  // One frame of the bar with the boss at `averageFreeze` percent.
  void Step(float averageFreeze);

  int ShakerIndex() const { return _shakerIndex; }
  bool IsShown() const;
  EnemyHandler* Boss() const;

 private:
  friend class GameplayPanelLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Image> _imgFill;
  engine::Handle<engine::GameObject> _bar;
  float _scaleUpLerpSpeed = 2;
  float _scaleUpThresholdCooldown = 0.2f;
  engine::Handle<LevelManager> _levelManager;
  bool _bossLevel = false;
  GameEvents* _gameEvents = nullptr;
  engine::Handle<EnemyHandler> _bossHandler;
  int _shakerIndex = 0;
  double _lastUpdatedTime = -1e9;
  engine::Vec3 _targetScale{1};
};

}  // namespace coldsnap
