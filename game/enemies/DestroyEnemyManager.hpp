#pragma once
// The frozen enemies the player must still shatter in the destroy phase, the count of those
// destroyed, and the test that the level is cleared.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/di/Container.hpp"

namespace coldsnap {

class GameEvents;
class IHittable;
class LevelManager;
class Stage;

class DestroyEnemyManager {
 public:
  using Inject = engine::Deps<GameEvents, LevelManager>;
  // Subscribes OnEnemyFreezed and OnStageStarted of the hub.
  DestroyEnemyManager(GameEvents& gameEvents, LevelManager& levelManager);
  ~DestroyEnemyManager();
  DestroyEnemyManager(const DestroyEnemyManager&) = delete;
  DestroyEnemyManager& operator=(const DestroyEnemyManager&) = delete;

  // The stage last started. On a bonus stage the list becomes that stage's own list of enemies
  // still to clear (the same list, so what the stage clears leaves this one too).
  void OnStageStarted(Stage& stage);
  // Listed unless already listed, without an EnemyBase on its object, or SelfDestroyed.
  void OnEnemyFreezed(IHittable& enemy);
  // The list itself; destroyed entries read as empty handles until they are removed.
  std::vector<engine::Handle<IHittable>>& GetFreezedEnemies() { return *_freezedEnemies; }
  // Distance to the listed enemy farthest from `ourPosition`, plus 1; 0 when none is listed.
  float GetFarEnemyDistance(const engine::Vec3& ourPosition) const;
  // Counts and removes a listed enemy. True when the list is empty and the current stage has no
  // enemy left to freeze: the level is cleared.
  bool EnemyDestroyed(IHittable& enemy);

  int DestroyedEnemyCount() const { return _destroyedEnemyCount; }

 private:
  GameEvents& _gameEvents;
  LevelManager& _levelManager;
  std::vector<engine::Handle<IHittable>> _ownList;
  std::vector<engine::Handle<IHittable>>* _freezedEnemies = &_ownList;
  engine::Handle<Stage> _currentStage;
  int _destroyedEnemyCount = 0;
  engine::SubscriptionId _freezedSub = 0, _stageSub = 0;
};

}  // namespace coldsnap
