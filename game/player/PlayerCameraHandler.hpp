#pragma once
// The aim pivot: a drag across the screen turns it up, down, left and right within limits,
// relative to where the drag began (a finger back at its start puts the pivot back where it was;
// a new drag continues from the pivot's present pose). The hands aim along it, the camera follower
// eases after it.
//
// Frame: +x pitch tilts the view down, +y yaw turns it right; with positive multipliers dragging
// up looks up and dragging right turns right. Euler angles read back in [0, 360): a yaw of 350° at
// the start of a drag counts as −10° before clamping.
//
// A press that begins over a UI element turns nothing while it stays there; once the finger slides
// off, the drag begins on that frame. Control is off until Enable (each stage start).
#include <functional>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tween/TweenRef.hpp"
#include "game/player/PointerPress.hpp"

namespace engine {
class Camera;
class GraphicRaycaster;
}  // namespace engine

namespace coldsnap {

class CameraFollower;
class GameEvents;
class PlayerHandler;

class PlayerCameraHandler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerCameraHandler>& type);
  void Installer(PlayerHandler* playerHandler, GameEvents* gameEvents);

  void Enable();
  void Disable();
  engine::TweenRef ResetCamera(float duration);
  void DisableCameraFollower();
  // Turns the player object to the world Euler angles `point` over 0.3 s.
  engine::TweenRef LookPlayer(const engine::Vec3& point, std::function<void()> onRotationComplete);
  // Turns the camera to face `lookPoint` horizontally over `time` seconds.
  engine::TweenRef LookToPoint(const engine::Vec3& lookPoint, float time, std::function<void()> onLookCompleted);

  float GetSpeedX() const { return xRotateMultiplier; }
  void SetSpeedX(float value) { xRotateMultiplier = value; }
  float GetSpeedY() const { return yRotateMultiplier; }
  void SetSpeedY(float value) { yRotateMultiplier = value; }
  bool IsActive() const { return _isActive; }
  bool IsMouseDown() const { return _press.IsDown(); }
  // The camera the player looks through (it eases after this pivot); null when none is set.
  engine::Camera* ViewCamera() const;
  // Where the player looks from and along: the view camera's transform, else this object's.
  const engine::Transform& ViewTransform() const;

  void OnAllEnemiesDestroyed();
  void OnPlayerDead();

  void Update() override;

  // Authored (degrees; multipliers in degrees per full screen height / width of drag).
  float yRotLimitValue = 60.0f;
  float xRotMinValue = -25.0f;
  float xRotMaxValue = 35.0f;
  float xRotateMultiplier = 100.0f;
  float yRotateMultiplier = 150.0f;

 private:

  engine::Handle<CameraFollower> _cameraFollower;
  engine::Handle<engine::Camera> _camera;
  engine::Vec3 _startRotation{0.0f};
  engine::Vec3 _currentRotation{0.0f};
  engine::Vec3 _startInputPosition{0.0f};
  engine::Handle<engine::GraphicRaycaster> _graphicRaycaster;
  engine::Handle<PlayerHandler> _playerHandler;
  GameEvents* _gameEvents = nullptr;  // the scene's hub; outlives this behaviour
  PointerPress _press;
  bool _isActive = false;
};

}  // namespace coldsnap
