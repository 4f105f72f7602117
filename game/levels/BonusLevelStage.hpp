#pragma once
// The timed stage of the bonus level: bonus choppers spawn one after another at random points of
// a spawn line and fly across the view until the stage's time runs out; the level then succeeds.
// No enemy is frozen here. The reward screens read DestroyedChopperAmount.
//
// Times are seconds of game time. A chopper spawns on the first frame on which more than
// `_spawnRate` has passed since the last spawn (or since Enable), so never two in one frame.
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Template;
class Text;
class Transform;
}  // namespace engine

namespace coldsnap {

class BonusChopperHandler;
class GameEvents;
class LevelManager;
class SwerveTutorialManager;

class BonusLevelStage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BonusLevelStage>& type);
  // Unbound collaborators read as none: the stage still runs, it just cannot report the win.
  void Installer(LevelManager* levelManager, GameEvents* gameEvents,
                 SwerveTutorialManager* swerveTutorialManager = nullptr);

  void Enable();
  void Disable() { _isSpawning = false; }
  void CompleteStage();
  BonusChopperHandler* EnableNextBonusChopper();
  BonusChopperHandler* SpawnBonusChopper();
  engine::Vec3 GetRandomPos() const;
  void InitBonusChoppers() { BonusChoppers.clear(); }

  bool IsSpawning() const { return _isSpawning; }
  float CurrentStageTime() const { return _currentStageTime; }
  engine::Text* TimerText() const;
  // "30.0": one digit after the point, never below zero.
  static std::string FormatTime(float seconds);

  void Start() override;
  void Update() override;

  // Authored.
  engine::Handle<engine::Transform> _spawnLeftPoint;
  engine::Handle<engine::Transform> _spawnRightPoint;
  const engine::Template* _bonusChopperPrefab = nullptr;
  float _spawnRate = 1;
  float _spawnOffsetYThreshold = 1;
  float _stageDuration = 30;

  std::vector<engine::Handle<BonusChopperHandler>> BonusChoppers;  // the choppers alive now
  int DestroyedChopperAmount = 0;

 private:
  void ShowTimer(bool visible);

  // The label is built on a canvas of its own when the stage starts (labels are not authored in
  // level templates).
  engine::Handle<engine::Text> _timerText;
  float _currentStageTime = 0;
  bool _isSpawning = false;
  float _lastSpawnTime = 0;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<SwerveTutorialManager> _swerveTutorialManager;
  GameEvents* _gameEvents = nullptr;
};

}  // namespace coldsnap
