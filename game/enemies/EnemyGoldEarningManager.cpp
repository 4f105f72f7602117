/*
 * Times how soon enemies are shattered after the freeze phase and pays a gold bonus when the level
 * is won. The end of the freeze phase resets the sums and starts the clock, destroyed enemies add
 * to them, and a won level pays them out. The sums stay readable until the next freeze phase ends.
 */
#include "game/enemies/EnemyGoldEarningManager.hpp"

#include <cmath>

#include "engine/time/Time.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

namespace coldsnap {

EnemyGoldEarningManager::EnemyGoldEarningManager(LevelManager& levelManager, UserDataManager& userDataManager,
                                                 GameEvents& gameEvents)
    : _levelManager(levelManager), _userDataManager(userDataManager), _gameEvents(gameEvents) {
  Initialize();
}

EnemyGoldEarningManager::~EnemyGoldEarningManager() {
  _gameEvents.OnLevelCompleted.Unsubscribe(_completedSub);
  _gameEvents.OnEnemyDestroyed.Unsubscribe(_destroyedSub);
  _gameEvents.OnLevelFreezeCompleted.Unsubscribe(_freezeSub);
}

void EnemyGoldEarningManager::Initialize() {
  // A non-zero id means the hub is already subscribed, so a second call cannot make enemies count
  // twice.
  if (_completedSub) return;
  _completedSub = _gameEvents.OnLevelCompleted.Subscribe([this](Level& l, bool r) { OnLevelCompleted(l, r); });
  _destroyedSub = _gameEvents.OnEnemyDestroyed.Subscribe([this](IHittable& e) { OnEnemyDestroyed(e); });
  _freezeSub = _gameEvents.OnLevelFreezeCompleted.Subscribe([this](Stage& s) { OnStageFreezeCompleted(s); });
}

double EnemyGoldEarningManager::Now() const { return _levelManager.GetTime().RealtimeSinceStartup(); }

void EnemyGoldEarningManager::OnEnemyDestroyed(IHittable& /*enemyHandler*/) {
  // Before the freeze phase has ended there is no window (enemies shattered early, e.g. by a
  // barrel, earn nothing here; the reward screens pay for them).
  if (!_windowOpen) return;
  // An enemy destroyed at exactly 6 seconds still counts; one at 6.1 does not.
  if (Now() - _startTime > kBonusWindowSeconds) return;
  _collectedGolds += kGoldPerEnemy;
  ++_quickShatters;
}

void EnemyGoldEarningManager::OnStageFreezeCompleted(Stage& /*stage*/) {
  _collectedGolds = 0;
  _quickShatters = 0;
  _startTime = Now();
  _windowOpen = true;
}

void EnemyGoldEarningManager::OnLevelCompleted(Level& /*level*/, bool result) {
  if (!result) return;
  // Three quick enemies give 3 × 50 = 150.
  const auto gold = static_cast<std::int32_t>(std::lround(_collectedGolds));
  // Without a bonus nothing is added and no payment is announced.
  if (gold == 0) return;
  _userDataManager.AddGold(gold);
  // Raised after the gold is added, so listeners see the new balance.
  OnShatterBonusPaid.Invoke(gold, _quickShatters);
}

}  // namespace coldsnap
