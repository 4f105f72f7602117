#pragma once
// On the hands' rig: eases its heading towards the aim pivot's horizontal heading, so the hands stay
// in front of the view when the player turns; the hands' own pitch comes from their aim. While the
// player walks, and after the last enemy is destroyed, the rig eases back to its rest pose and holds.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class GameEvents;
class PlayerCameraHandler;
class PlayerMovement;

class HandsCameraFollower : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HandsCameraFollower>& type);
  void Installer(PlayerCameraHandler* playerCameraHandler, PlayerMovement* playerMovement, GameEvents* gameEvents);

  void Update() override;
  bool IsActive() const { return _isActive; }

 private:
  void Rest();

  float _speed = 8.0f;  // slerp factor per second
  engine::Vec3 _startEuler{0.0f};
  bool _isActive = false;
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<PlayerMovement> _playerMovement;
  GameEvents* _gameEvents = nullptr;
};

}  // namespace coldsnap
