#pragma once
// Screen-edge arrows towards the frozen enemies during the destroy phase. Walks the stages back from
// the end as each is cleared and turns the player towards the nearest enemy of the next one.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/EnemyIndicatorArrow.hpp"

namespace engine {
class GameObject;
class Template;
class Transform;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class DestroyEnemyManager;
class GameEvents;
class IHittable;
class LevelManager;
class PlayerHandler;
class Stage;

class DestroyEnemyIndicatorManager : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 0.5f;

  static void Describe(engine::TypeBuilder<DestroyEnemyIndicatorManager>& type);
  // The player, when the scene has one, is the transform turned towards the next stage's enemies.
  void Installer(DestroyEnemyManager& destroyEnemyManager, GameEvents& gameEvents, LevelManager& levelManager,
                 PlayerHandler* playerHandler = nullptr);
  // The transform turned towards the next stage's enemies (the player's). Without one, nothing turns.
  void SetPlayerTransform(engine::Transform& player) { _playerTransform = player; }

  void OnAllEnemyFreezeCompleted(Stage& stage);
  void OnEnemyDestroyed(IHittable& enemy);
  // Stops the per-frame placement and hides every arrow.
  void CloseAllIndicators();

  void LateUpdate() override;

  using Indicators = EnemyIndicators;
  const Indicators& AllIndicators() const { return _allIndicators; }
  Stage* CurrentStage() const { return _currentStage.Get(); }

  // Authored.
  const engine::Template* _indicatorPrefab = nullptr;
  // Builds an arrow under the given parent when no template is authored (the UI builds its arrows in code).
  std::function<engine::GameObject&(engine::Transform* parent)> _indicatorFactory;
  engine::Handle<engine::Transform> _canvas;
  engine::Vec2 _canvasSize{1080, 1920};  // used only when `_canvas` has no rectangle
  engine::Vec2 _arrowSize{96, 96};       // used only when the arrow has no rectangle

 private:
  // Important, live hittables among the active objects under `stage`.
  static std::vector<IHittable*> LiveImportant(Stage& stage);

  std::vector<engine::Handle<IHittable>>* _freezedEnemies = nullptr;
  Indicators _allIndicators;
  std::vector<engine::Handle<Stage>> _allStage;
  engine::Handle<Stage> _currentStage;
  DestroyEnemyManager* _destroyEnemyManager = nullptr;
  GameEvents* _gameEvents = nullptr;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<engine::Transform> _playerTransform;
  bool _placing = true;
};

}  // namespace coldsnap
