#pragma once
// A hand-and-crosshair hint picture with operations for showing and hiding it; interface bindings
// and animation events call them, the game itself does not.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace coldsnap {

class GameEvents;
class Level;
class LevelManager;

class TutorialHand : public engine::Behaviour {
 public:
  static constexpr float kShowAgainAfter = 5;  // seconds after a hand upgrade

  void Installer(GameEvents& gameEvents, LevelManager& levelManager, engine::Camera* mainCamera = nullptr);
  void Show();
  void Hide();
  void StopAnimation();
  // Hides now and shows again 5 s later.
  void OnAnyHandUpgraded(int obj);
  void StartAnimation(const engine::Vec3& /*worldOriginPosition*/) {}

  bool IsShown() const;

 private:
  friend struct GameplayHudLayout;

  engine::Handle<engine::Animator> _animator;
  float _offsetY = 1;
  engine::Handle<engine::Graphic> _imgHand, _imgCrosshair;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<Level> _currentLevel;
  bool _hasLevelStarted = false;
};

}  // namespace coldsnap
