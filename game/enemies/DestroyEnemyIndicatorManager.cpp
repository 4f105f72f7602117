/*
 * Shows an arrow for each frozen enemy that still has to be destroyed and turns the player toward
 * the next stage once one is cleared. The freeze event builds the stage order and the arrows; each
 * destroyed enemy takes its arrow away and may move _currentStage along that order, while
 * LateUpdate places the arrows on screen. Installer has to run first, as it supplies the managers
 * and subscribes to both events.
 */
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"

#include <algorithm>
#include <limits>

#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/EnemyIndicatorArrow.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerHandler.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(DestroyEnemyIndicatorManager);

void DestroyEnemyIndicatorManager::Describe(engine::TypeBuilder<DestroyEnemyIndicatorManager>& type) {
  type.Field("_indicatorPrefab", &DestroyEnemyIndicatorManager::_indicatorPrefab)
      .Field("_canvas", &DestroyEnemyIndicatorManager::_canvas)
      .Field("_canvasSize", &DestroyEnemyIndicatorManager::_canvasSize)
      .Field("_arrowSize", &DestroyEnemyIndicatorManager::_arrowSize);
}

void DestroyEnemyIndicatorManager::Installer(DestroyEnemyManager& destroyEnemyManager, GameEvents& gameEvents,
                                             LevelManager& levelManager, PlayerHandler* playerHandler) {
  _destroyEnemyManager = &destroyEnemyManager;
  // Without it the statues of the stages behind stay out of reach (the view turns only so far).
  if (playerHandler && !_playerTransform) _playerTransform = playerHandler->GetTransform();
  _gameEvents = &gameEvents;
  _levelManager = &levelManager;
  // An authored canvas wins; otherwise the parent transform serves.
  if (!_canvas && GetTransform().Parent()) _canvas = *GetTransform().Parent();
  gameEvents.OnLevelFreezeCompleted.Subscribe(*this, [this](Stage& s) { OnAllEnemyFreezeCompleted(s); });
  gameEvents.OnEnemyDestroyed.Subscribe(*this, [this](IHittable& e) { OnEnemyDestroyed(e); });
}

// Inactive objects are left out of the search, so a switched-off enemy does not hold a stage back.
std::vector<IHittable*> DestroyEnemyIndicatorManager::LiveImportant(Stage& stage) {
  std::vector<IHittable*> out;
  for (IHittable* h : stage.GetGameObject().GetComponentsInChildren<IHittable>(false))
    if (h->IsImportantForStage() && !h->IsDead) out.push_back(h);
  return out;
}

void DestroyEnemyIndicatorManager::OnAllEnemyFreezeCompleted(Stage& /*stage*/) {
  if (!_destroyEnemyManager) return;
  _freezedEnemies = &_destroyEnemyManager->GetFreezedEnemies();
  _allStage.clear();
  Level* level = _levelManager ? _levelManager->GetCurrentLevel() : nullptr;
  if (level) {
    std::vector<Stage*> stages = level->GetGameObject().GetComponentsInChildren<Stage>(false);
    std::erase_if(stages, [](Stage* s) { return s->IsItEndStage(); });
    // Highest sibling index first: stages at 0, 1 and 2 are worked through as 2, 1, 0.
    std::stable_sort(stages.begin(), stages.end(), [](Stage* a, Stage* b) {
      return a->GetTransform().SiblingIndex() > b->GetTransform().SiblingIndex();
    });
    for (Stage* s : stages) _allStage.emplace_back(s);
  }
  // With no stages this stays empty, and OnEnemyDestroyed then removes arrows without turning the
  // player.
  _currentStage = _allStage.empty() ? engine::Handle<Stage>() : _allStage.front();
  // The arrows also drive the turning, because OnEnemyDestroyed stops at an enemy that has no
  // entry. With neither a prefab nor a factory, this freeze adds none.
  if (!_indicatorPrefab && !_indicatorFactory) return;
  for (const auto& h : *_freezedEnemies) {
    IHittable* enemy = h.Get();
    if (!enemy || !enemy->IsImportantForStage() || enemy->IsDead) continue;
    engine::GameObject& arrow =
        _indicatorPrefab ? _indicatorPrefab->Spawn(GetScene(), _canvas.Get()) : _indicatorFactory(_canvas.Get());
    arrow.SetActive(true);
    _allIndicators.emplace_back(h, arrow);
  }
}

void DestroyEnemyIndicatorManager::OnEnemyDestroyed(IHittable& enemy) {
  if (!enemy.IsImportantForStage()) return;
  const engine::Handle<IHittable> h(enemy);
  auto it = std::find_if(_allIndicators.begin(), _allIndicators.end(), [&](const auto& e) { return e.first == h; });
  // A second event for the same enemy ends here, so it cannot move the stage on twice.
  if (it == _allIndicators.end()) return;
  Stage* current = _currentStage.Get();
  // Counts what is left in the current stage, whichever stage the enemy stood in. The destroyed
  // enemy counts too unless it is already dead or inactive, so its state has to change before the
  // event is raised.
  const std::size_t left = current ? LiveImportant(*current).size() : 0;
  if (it->second) it->second->SetActive(false);
  _allIndicators.erase(it);
  if (left > 0) return;
  auto pos = std::find(_allStage.begin(), _allStage.end(), _currentStage);
  // The last stage in the order has no successor, so the player keeps the present heading.
  if (pos == _allStage.end() || pos + 1 == _allStage.end()) return;
  // Moves one stage per call. If the new one has no live enemy, there is no turn, and the next
  // removed arrow moves on again.
  _currentStage = *(pos + 1);
  Stage* next = _currentStage.Get();
  engine::Transform* player = _playerTransform.Get();
  if (!next || !player) return;
  IHittable* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (IHittable* candidate : LiveImportant(*next)) {
    const float d = engine::Distance(candidate->GetTransform().Position(), player->Position());
    // Starting from infinity lets the first candidate in, and the strict comparison keeps the
    // earlier of two equals: distances 8, 5, 5 pick the second.
    if (d < best) {
      best = d;
      nearest = candidate;
    }
  }
  if (!nearest) return;
  engine::Vec3 look = nearest->GetTransform().Position() - player->Position();
  // Dropping the height keeps the player upright. An enemy straight above or below then leaves a
  // zero vector, which gives no direction to turn to, hence the check.
  look.y = 0;
  if (glm::length(look) <= 0) return;
  GetRuntime().GetTweens().Rotate(*player, engine::LookRotation(look), kTurnSeconds).SetEase(engine::Ease::Linear);
}

// The entries stay in the list, so enemies destroyed later are still found and the stage order
// keeps moving.
void DestroyEnemyIndicatorManager::CloseAllIndicators() {
  _placing = false;
  for (auto& [enemy, arrow] : _allIndicators)
    if (arrow) arrow->SetActive(false);
}

void DestroyEnemyIndicatorManager::LateUpdate() {
  if (!_placing) return;
  const engine::Camera* camera = engine::Camera::Main(GetRuntime());
  if (!camera) return;
  EnemyIndicatorArrow::TrackAll(*camera, _allIndicators, _canvas.Get(), _canvasSize, _arrowSize);
}

}  // namespace coldsnap
