#pragma once
// Eases its own world rotation towards the aim pivot's every frame while enabled, so the view
// trails the finger slightly. Disable eases it back to its neutral local pose over 0.3 s.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class PlayerCameraHandler;

class CameraFollower : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CameraFollower>& type);
  void Installer(PlayerCameraHandler* playerCameraHandler);

  void Enable();
  void Disable();
  void Update() override;

 private:
  float _followSpeed = 2.0f;  // slerp factor per second
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
};

}  // namespace coldsnap
