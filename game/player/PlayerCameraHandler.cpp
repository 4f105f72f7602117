/*
 * Turns pointer drags into the pivot's local pitch and yaw, and runs the scripted turns as tweens.
 * Update works only between Enable and Disable: it takes a press from PointerPress, stores the
 * pointer and the angles at its start, and computes each later pose from those two rather than
 * from the previous frame. The two game events drive the same transform through tweens. The camera
 * follower is switched together with dragging, except through DisableCameraFollower.
 */
#include "game/player/PlayerCameraHandler.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/player/CameraFollower.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerCameraHandler);

namespace coldsnap {

void PlayerCameraHandler::Describe(engine::TypeBuilder<PlayerCameraHandler>& type) {
  type.Field("yRotLimitValue", &PlayerCameraHandler::yRotLimitValue)
      .Field("xRotMinValue", &PlayerCameraHandler::xRotMinValue)
      .Field("xRotMaxValue", &PlayerCameraHandler::xRotMaxValue)
      .Field("xRotateMultiplier", &PlayerCameraHandler::xRotateMultiplier)
      .Field("yRotateMultiplier", &PlayerCameraHandler::yRotateMultiplier)
      .Field("_cameraFollower", &PlayerCameraHandler::_cameraFollower)
      .Field("_camera", &PlayerCameraHandler::_camera)
      .Field("_graphicRaycaster", &PlayerCameraHandler::_graphicRaycaster);
}

// Either pointer may be null; the reaction to its event is then simply not wired.
void PlayerCameraHandler::Installer(PlayerHandler* playerHandler, GameEvents* gameEvents) {
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
  _gameEvents = gameEvents;
  if (_gameEvents) _gameEvents->OnAllEnemiesDestroyed.Subscribe(*this, [this] { OnAllEnemiesDestroyed(); });
  if (playerHandler) playerHandler->PlayerDead.Subscribe(*this, [this] { OnPlayerDead(); });
}

void PlayerCameraHandler::Enable() {
  // With the press forgotten, a finger already down when control returns begins a new press, so
  // the start position and angles are taken afresh instead of dating from before the break.
  _press.Reset();
  _isActive = true;
  if (CameraFollower* follower = _cameraFollower.Get()) follower->Enable();
}

void PlayerCameraHandler::Disable() {
  _press.Reset();
  _isActive = false;
  if (CameraFollower* follower = _cameraFollower.Get()) follower->Disable();
}

engine::TweenRef PlayerCameraHandler::ResetCamera(float duration) {
  return GetRuntime().GetTweens().RotateLocal(GetTransform(), engine::Quat(1, 0, 0, 0), duration);
}

engine::Camera* PlayerCameraHandler::ViewCamera() const { return _camera.Get(); }

const engine::Transform& PlayerCameraHandler::ViewTransform() const {
  const engine::Camera* camera = _camera.Get();
  return camera ? camera->GetTransform() : GetTransform();
}

// Stops the follower alone: _isActive stays as it was, so a drag can still turn the pivot.
void PlayerCameraHandler::DisableCameraFollower() {
  if (CameraFollower* follower = _cameraFollower.Get()) follower->Disable();
}

engine::TweenRef PlayerCameraHandler::LookPlayer(const engine::Vec3& point, std::function<void()> onRotationComplete) {
  PlayerHandler* player = _playerHandler.Get();
  // Without a player handler the root of this object's hierarchy is turned in its place.
  engine::Transform& target = player ? player->GetTransform() : GetTransform().Root();
  engine::Handle<PlayerCameraHandler> self(this);
  return GetRuntime()
      .GetTweens()
      .Rotate(target, engine::Euler(point), 0.3f)
      .OnComplete([self, done = std::move(onRotationComplete)] {
        // The callback runs when the tween completes, so the handle is tested before this object
        // is touched. The caller's callback runs either way.
        if (self) self->_startRotation = self->GetTransform().LocalEulerAngles();
        if (done) done();
      });
}

engine::TweenRef PlayerCameraHandler::LookToPoint(const engine::Vec3& lookPoint, float time,
                                                  std::function<void()> onLookCompleted) {
  engine::Camera* camera = _camera.Get();
  engine::Vec3 direction = lookPoint - GetTransform().Position();
  // Dropping the height keeps the camera level: an offset of (3, 5, 4) becomes (3, 0, 4) and
  // normalizes to (0.6, 0, 0.8). The length test below must come before that division, which a
  // zero vector would turn into NaN.
  direction.y = 0.0f;
  if (!camera || glm::length(direction) < engine::kEpsilon) {
    // Nothing to turn (no camera, or the point straight above or below): the caller goes on.
    return GetRuntime().GetTweens().Value(0.0f, 1.0f, time, [](float) {}).SetTarget(*this).OnComplete(
        [done = std::move(onLookCompleted)] {
          // The callback may be empty, and calling an empty std::function throws.
          if (done) done();
        });
  }
  return GetRuntime()
      .GetTweens()
      .Rotate(camera->GetTransform(), engine::LookRotation(glm::normalize(direction)), time)
      .OnComplete([done = std::move(onLookCompleted)] {
        if (done) done();
      });
}

void PlayerCameraHandler::OnAllEnemiesDestroyed() {
  // Dragging must be off before the tween starts, or a held finger would keep writing the same
  // rotation the tween is turning.
  Disable();
  ResetCamera(0.4f).SetEase(engine::Ease::Linear);
}

void PlayerCameraHandler::OnPlayerDead() {
  engine::Transform& t = GetTransform();
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  const engine::Vec3 world = t.EulerAngles();
  tweens.RotateLocal(t, engine::Euler(world.x, world.y, -40.0f), 0.75f).SetEase(engine::Ease::InOutBack);
  const engine::Vec3 local = t.LocalPosition();
  // The sideways shift is relative, while the height goes to 1.0 whatever it was. Delay and move
  // end at 0.65 s, within the 0.75 s of the roll.
  tweens.MoveLocal(t, engine::Vec3(local.x + 2.45f, 1.0f, local.z), 0.5f).SetDelay(0.15f).SetEase(engine::Ease::Linear);
  // The hit itself: the view jolts as the blow lands.
  if (engine::Camera* camera = _camera.Get()) CameraShake::Shake(camera->GetTransform());
}

void PlayerCameraHandler::Update() {
  if (!_isActive) return;
  const PointerPress::Frame f = _press.Read(GetRuntime(), _graphicRaycaster.Get());
  if (!f.held) return;
  engine::Transform& t = GetTransform();
  if (f.began) {
    _startInputPosition = f.input;
    _startRotation = t.LocalEulerAngles();
  }
  // Without this a pitch read back as 340 would clamp to the upper limit of 35 instead of staying
  // at −20. It runs on every held frame because LookPlayer's completion can store fresh angles
  // during a drag.
  if (_startRotation.y > 180.0f) _startRotation.y -= 360.0f;
  if (_startRotation.x > 180.0f) _startRotation.x -= 360.0f;
  const engine::Vec3 delta = f.input - _startInputPosition;
  // With the default multipliers, a drag of 0.2 of the width to the right adds 30° of yaw, and 0.1
  // of the height upwards takes 10° off the pitch.
  _currentRotation = _startRotation + engine::Vec3(-delta.y * xRotateMultiplier, delta.x * yRotateMultiplier, 0.0f);
  _currentRotation.x = engine::Clamp(_currentRotation.x, xRotMinValue, xRotMaxValue);
  // Only the result is clamped, not the drag. From a yaw of 50, a drag of 0.2 asks for 80 and
  // gives 60; sliding back to 0.1 still asks for 65, so the view stays at the limit until the drag
  // falls below about 0.067.
  _currentRotation.y = engine::Clamp(_currentRotation.y, -yRotLimitValue, yRotLimitValue);
  t.SetLocalEulerAngles(_currentRotation);
}

}  // namespace coldsnap
