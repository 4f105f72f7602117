#pragma once
// A gold bonus for quick work: 50 gold for every enemy destroyed within 6 seconds of the end of the
// freeze phase, paid when the level is won. The payment is announced, so the success panel shows it
// and its gold counter counts it.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/di/Container.hpp"

namespace coldsnap {

class GameEvents;
class IHittable;
class Level;
class LevelManager;
class Stage;
class UserDataManager;

class EnemyGoldEarningManager {
 public:
  using Inject = engine::Deps<LevelManager, UserDataManager, GameEvents>;
  static constexpr float kBonusWindowSeconds = 6;
  static constexpr float kGoldPerEnemy = 50;

  EnemyGoldEarningManager(LevelManager& levelManager, UserDataManager& userDataManager, GameEvents& gameEvents);
  ~EnemyGoldEarningManager();
  EnemyGoldEarningManager(const EnemyGoldEarningManager&) = delete;
  EnemyGoldEarningManager& operator=(const EnemyGoldEarningManager&) = delete;

  // Subscribes OnLevelCompleted, OnEnemyDestroyed and, to open the bonus window, OnLevelFreezeCompleted.
  void Initialize();
  void OnEnemyDestroyed(IHittable& enemyHandler);
  // Opens the window: the bonus restarts from 0 now.
  void OnStageFreezeCompleted(Stage& stage);
  void OnLevelCompleted(Level& level, bool result);

  float CollectedGolds() const { return _collectedGolds; }
  // Enemies shattered inside the window so far.
  std::int32_t QuickShatters() const { return _quickShatters; }

  // Raised once the bonus has been added to the gold: the gold paid and the enemies it pays for.
  engine::Event<std::int32_t, std::int32_t> OnShatterBonusPaid;

 private:
  double Now() const;  // seconds since the application started

  LevelManager& _levelManager;
  UserDataManager& _userDataManager;
  GameEvents& _gameEvents;
  float _collectedGolds = 0;
  std::int32_t _quickShatters = 0;
  double _startTime = 0;
  bool _windowOpen = false;
  engine::SubscriptionId _completedSub = 0, _destroyedSub = 0, _freezeSub = 0;
};

}  // namespace coldsnap
