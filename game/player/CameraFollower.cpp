/*
 * Turns its object part of the way towards the aim pivot's world rotation each frame. Enable and
 * Disable decide whether Update or a tween has charge of that rotation.
 */
#include "game/player/CameraFollower.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/player/PlayerCameraHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::CameraFollower);

namespace coldsnap {

void CameraFollower::Describe(engine::TypeBuilder<CameraFollower>& type) {
  type.Field("_followSpeed", &CameraFollower::_followSpeed);
}

void CameraFollower::Installer(PlayerCameraHandler* playerCameraHandler) {
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
}

void CameraFollower::Enable() { SetEnabled(true); }

void CameraFollower::Disable() {
  GetRuntime().GetTweens().RotateLocal(GetTransform(), engine::Quat(1, 0, 0, 0), 0.3f);
  // With the behaviour off, Update no longer overwrites the rotation the tween is writing.
  SetEnabled(false);
}

void CameraFollower::Update() {
  const PlayerCameraHandler* handler = _playerCameraHandler.Get();
  if (!handler) return;
  engine::Transform& t = GetTransform();
  // Closes a share of the remaining angle: at speed 2 and 60 frames a second, about 3% per frame.
  t.SetRotation(engine::Slerp(t.Rotation(), handler->GetTransform().Rotation(), _followSpeed * GetTime().DeltaTime()));
}

}  // namespace coldsnap
