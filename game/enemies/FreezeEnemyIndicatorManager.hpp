#pragma once
// Screen-edge arrows towards the important enemies of the current stage that are not frozen yet
// and are off screen. Rebuilt at every stage start; an arrow goes when its enemy freezes.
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

class GameEvents;
class IHittable;
class Stage;

class FreezeEnemyIndicatorManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FreezeEnemyIndicatorManager>& type);
  void Installer(GameEvents& gameEvents);

  void OnStageStarted(Stage& stage);
  void OnEnemyFreezed(IHittable& enemy);
  // Deactivates every arrow and forgets them (the copies stay in the scene, inactive).
  void ClearOldIndicators();

  void LateUpdate() override;

  using Indicators = EnemyIndicators;
  const Indicators& AllIndicators() const { return _allIndicators; }

  // Authored.
  const engine::Template* _indicatorPrefab = nullptr;  // the arrow
  // Builds an arrow under the given parent when no template is authored (the UI builds its arrows in code).
  std::function<engine::GameObject&(engine::Transform* parent)> _indicatorFactory;
  engine::Handle<engine::Transform> _canvas;            // the arrows' parent, centred on the screen
  engine::Vec2 _canvasSize{1080, 1920};  // used only when `_canvas` has no rectangle
  engine::Vec2 _arrowSize{96, 96};       // used only when the arrow has no rectangle

 private:
  GameEvents* _gameEvents = nullptr;
  Indicators _allIndicators;
};

}  // namespace coldsnap
