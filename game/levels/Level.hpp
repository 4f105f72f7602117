#pragma once
// The root behaviour of a spawned level: its stages in play order (end stage last) and the index
// of the current one, which only grows.
#include <functional>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class EnemyHandler;
class GameEvents;
class IHittable;
class PlayerCameraHandler;
class Stage;
class StartStagePoint;

class Level : public engine::Behaviour {
 public:
  // Levels stand at the origin; their scenery reaches about 30 m down. Below this height the
  // physics world stops whatever falls (see PhysicsWorld::SetFallLimit).
  static constexpr float kFallLimit = -60.0f;

  static void Describe(engine::TypeBuilder<Level>& type);
  void Installer(GameEvents& gameEvents, PlayerCameraHandler* playerCameraHandler = nullptr);

  bool IsBonusLevel() const { return _isBonusLevel; }
  bool IsBossLevel() const { return _isBossLevel; }
  bool IsFlyingEnemyLevel() const { return _isFlyingEnemyLevel; }
  // The current stage's boss; nullptr when it holds none.
  EnemyHandler* GetBossHandler() const;
  // The current stage's flag; false when there is no current stage.
  bool IsItEndStage() const;
  StartStagePoint* GetCurrentStageStartPointPosition() const;

  // Collects the active stages in hierarchy order and starts at the first.
  void InitializeLevel();
  void EnableStage();
  // Null once the index has run past the stages (a level without an end stage) or before
  // InitializeLevel.
  Stage* GetCurrentStage() const;
  Stage* GetStage(int index) const;  // null outside the stages
  int GetCurrentStageIndex() const { return _currentStageIndex; }
  // Every stage, the end stage included.
  int GetStageCount() const { return static_cast<int>(_stages.size()); }
  std::vector<engine::Handle<IHittable>>* GetAllEnemies() const;
  void DisableStage(std::function<void()> stageCompleteEvent);

  // Authored.
  bool _isBonusLevel = false;
  bool _isBossLevel = false;
  bool _isFlyingEnemyLevel = false;
  bool IsLevelCompleted = false;

 private:
  std::vector<engine::Handle<Stage>> _stages;
  int _currentStageIndex = 0;
  GameEvents* _gameEvents = nullptr;  // the scene's hub
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
};

}  // namespace coldsnap
