/*
 * Turns the hands' object to the aim pivot's heading while following is active, ignoring pitch.
 * Clearing the last enemy or starting to move sends it back to its starting pose, and following
 * resumes when the movement completes.
 */
#include "game/player/HandsCameraFollower.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/core/GameEvents.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerMovement.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HandsCameraFollower);

namespace coldsnap {

void HandsCameraFollower::Describe(engine::TypeBuilder<HandsCameraFollower>& type) {
  type.Field("_speed", &HandsCameraFollower::_speed);
}

void HandsCameraFollower::Installer(PlayerCameraHandler* playerCameraHandler, PlayerMovement* playerMovement,
                                    GameEvents* gameEvents) {
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _playerMovement = engine::Handle<PlayerMovement>(playerMovement);
  _gameEvents = gameEvents;
  // Saved once here as the pose Rest returns to, so Installer has to run before anything turns the
  // object.
  _startEuler = GetTransform().LocalEulerAngles();
  _isActive = true;
  if (_gameEvents) _gameEvents->OnAllEnemiesDestroyed.Subscribe(*this, [this] { Rest(); });
  if (playerMovement) {
    playerMovement->OnMovementStart.Subscribe(*this, [this] { Rest(); });
    playerMovement->OnMovementCompleted.Subscribe(*this, [this] { _isActive = true; });
  }
}

void HandsCameraFollower::Rest() {
  GetRuntime().GetTweens().RotateLocalEuler(GetTransform(), _startEuler, 0.2f);
  // Stops Update from overwriting the rotation while the tween brings it back.
  _isActive = false;
}

void HandsCameraFollower::Update() {
  if (!_isActive) return;
  const PlayerCameraHandler* pivot = _playerCameraHandler.Get();
  if (!pivot) return;
  engine::Vec3 forward = pivot->GetTransform().Forward();
  // Dropping the height leaves only the heading: (0, 0.6, 0.8) becomes (0, 0, 0.8), then (0, 0, 1)
  // once normalised.
  forward.y = 0.0f;
  // A pivot facing straight up or down has no heading to normalise, so the rotation is kept.
  if (glm::length(forward) < engine::kEpsilon) return;
  engine::Transform& t = GetTransform();
  t.SetRotation(engine::Slerp(t.Rotation(), engine::LookRotation(glm::normalize(forward)), _speed * GetTime().DeltaTime()));
}

}  // namespace coldsnap
