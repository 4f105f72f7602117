/*
 * Gathers frozen enemies into a list and takes them off as they are shattered, to tell when the
 * level is cleared. The hub's two events feed it, from construction until destruction.
 * `_freezedEnemies` points at the manager's own list until a bonus stage starts, then at that
 * stage's list, so the methods here work through the pointer.
 */
#include "game/enemies/DestroyEnemyManager.hpp"

#include <algorithm>

#include "game/core/GameEvents.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/levels/Stage.hpp"

namespace coldsnap {

DestroyEnemyManager::DestroyEnemyManager(GameEvents& gameEvents, LevelManager& levelManager)
    : _gameEvents(gameEvents), _levelManager(levelManager) {
  _freezedSub = _gameEvents.OnEnemyFreezed.Subscribe([this](IHittable& e) { OnEnemyFreezed(e); });
  _stageSub = _gameEvents.OnStageStarted.Subscribe([this](Stage& s) { OnStageStarted(s); });
}

DestroyEnemyManager::~DestroyEnemyManager() {
  _gameEvents.OnEnemyFreezed.Unsubscribe(_freezedSub);
  _gameEvents.OnStageStarted.Unsubscribe(_stageSub);
}

void DestroyEnemyManager::OnStageStarted(Stage& stage) {
  _currentStage = stage;
  if (stage.IsItBonusLevel()) _freezedEnemies = &stage.GetNormalEnemies();
}

void DestroyEnemyManager::OnEnemyFreezed(IHittable& enemy) {
  if (enemy.HittableType() == HittableType::SelfDestroyed) return;
  if (!enemy.GetGameObject().GetComponent<EnemyBase>()) return;
  const engine::Handle<IHittable> h(enemy);
  auto& list = *_freezedEnemies;
  // Handles compare by the object they refer to, so an enemy reported twice is held and counted
  // once.
  if (std::find(list.begin(), list.end(), h) != list.end()) return;
  list.push_back(h);
}

float DestroyEnemyManager::GetFarEnemyDistance(const engine::Vec3& ourPosition) const {
  bool any = false;
  float far = 0;
  for (const auto& e : *_freezedEnemies) {
    if (!e) continue;
    far = std::max(far, engine::Distance(ourPosition, e->GetTransform().Position()));
    any = true;
  }
  // The farthest of 4 and 12.5 gives 13.5; a result of 0 can therefore only mean an empty list.
  return any ? far + 1 : 0;
}

bool DestroyEnemyManager::EnemyDestroyed(IHittable& enemy) {
  auto& list = *_freezedEnemies;
  const engine::Handle<IHittable> h(enemy);
  if (auto it = std::find(list.begin(), list.end(), h); it != list.end()) {
    // An enemy that was not listed is neither counted nor removed, but the cleared test below
    // still runs.
    ++_destroyedEnemyCount;
    list.erase(it);
  }
  // An entry whose object is gone can never be destroyed through here; it must not hold the
  // level open.
  std::erase_if(list, [](const engine::Handle<IHittable>& e) { return !e; });
  Stage* stage = _currentStage.Get();
  return list.empty() && (!stage || stage->GetNormalEnemies().empty());
}

}  // namespace coldsnap
