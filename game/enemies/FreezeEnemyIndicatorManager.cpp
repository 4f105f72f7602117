/*
 * Keeps a list pairing each enemy still to be frozen with its arrow. Installer subscribes to the
 * game events that fill the list when a stage starts and shorten it as enemies freeze. Between
 * those events LateUpdate passes the whole list to EnemyIndicatorArrow::TrackAll, which works from
 * the main camera and the canvas.
 */
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/EnemyIndicatorArrow.hpp"
#include "game/levels/Stage.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(FreezeEnemyIndicatorManager);

void FreezeEnemyIndicatorManager::Describe(engine::TypeBuilder<FreezeEnemyIndicatorManager>& type) {
  type.Field("_indicatorPrefab", &FreezeEnemyIndicatorManager::_indicatorPrefab)
      .Field("_canvas", &FreezeEnemyIndicatorManager::_canvas)
      .Field("_canvasSize", &FreezeEnemyIndicatorManager::_canvasSize)
      .Field("_arrowSize", &FreezeEnemyIndicatorManager::_arrowSize);
}

void FreezeEnemyIndicatorManager::Installer(GameEvents& gameEvents) {
  _gameEvents = &gameEvents;
  gameEvents.OnStageStarted.Subscribe(*this, [this](Stage& s) { OnStageStarted(s); });
  gameEvents.OnEnemyFreezed.Subscribe(*this, [this](IHittable& e) { OnEnemyFreezed(e); });
}

void FreezeEnemyIndicatorManager::ClearOldIndicators() {
  for (auto& [enemy, arrow] : _allIndicators)
    if (arrow) arrow->SetActive(false);
  _allIndicators.clear();
}

void FreezeEnemyIndicatorManager::OnStageStarted(Stage& stage) {
  ClearOldIndicators();
  // Comes after the clearing, so the last stage's arrows go even when there is nothing to build
  // new ones from.
  if (!_indicatorPrefab && !_indicatorFactory) return;
  for (const auto& h : stage.GetNormalEnemies()) {
    IHittable* enemy = h.Get();
    if (!enemy || !enemy->IsImportantForStage()) continue;
    // Being important is not enough: the object must also carry an EnemyBase, which leaves out
    // other hittables, and bonus choppers get no arrow.
    if (!enemy->GetGameObject().GetComponent<EnemyBase>() || enemy->GetGameObject().GetComponent<BonusChopperHandler>())
      continue;
    // The template wins when both sources are set; the check at the top ensures that the factory
    // exists otherwise.
    engine::GameObject& arrow =
        _indicatorPrefab ? _indicatorPrefab->Spawn(GetScene(), _canvas.Get()) : _indicatorFactory(_canvas.Get());
    _allIndicators.emplace_back(h, arrow);
  }
}

void FreezeEnemyIndicatorManager::OnEnemyFreezed(IHittable& enemy) {
  const engine::Handle<IHittable> h(enemy);
  auto it = std::find_if(_allIndicators.begin(), _allIndicators.end(), [&](const auto& e) { return e.first == h; });
  // Enemies that were given no arrow report their freeze too, and so end here.
  if (it == _allIndicators.end()) return;
  if (it->second) it->second->SetActive(false);
  _allIndicators.erase(it);
}

// Runs after the frame's Update calls, so arrows follow where enemies have moved to. Without a
// main camera they are left as they were.
void FreezeEnemyIndicatorManager::LateUpdate() {
  const engine::Camera* camera = engine::Camera::Main(GetRuntime());
  if (!camera) return;
  EnemyIndicatorArrow::TrackAll(*camera, _allIndicators, _canvas.Get(), _canvasSize, _arrowSize);
}

}  // namespace coldsnap
