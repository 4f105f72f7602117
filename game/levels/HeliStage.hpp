#pragma once
// The helicopter exit of a won level: the helicopter hovers from the start; on MoveToHelicopter the
// player walks (1.5 s later, 55 % faster for the rest of the scene) from where it stands through the
// stage's start and end points to the helicopter, climbing from the third point on, takes hold of
// the ladder, turns to look over 1 s, and the helicopter flies off along −Z with the player hanging
// on. The caller's action runs 0.3 s after the departure began, while it is still flying.
//
// On Start it binds itself in the scene container as the single HeliStage, where the level manager
// finds it. The hover and the departure run until the scene is replaced.
#include <functional>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/Routine.hpp"
#include "game/levels/EndStagePoint.hpp"
#include "game/levels/StartStagePoint.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class PlayerCameraHandler;
class PlayerHandler;
class PlayerMovement;
class AudioManager;

class HeliStage : public engine::Behaviour {
 public:
  static constexpr float kWalkDelay = 1.5f;       // seconds before the walk begins
  static constexpr float kSpeedFactor = 1.55f;    // the walk to the ladder is 55 % faster
  static constexpr int kStartJumpingAt = 3;       // climbing from the third point on
  static constexpr float kLookTime = 1.0f;        // seconds to turn towards the look point
  static constexpr float kCompleteDelay = 0.3f;   // seconds after leaving until the caller hears

  static void Describe(engine::TypeBuilder<HeliStage>& type);
  void Installer(PlayerHandler* playerHandler, PlayerCameraHandler* playerCameraHandler, PlayerMovement* playerMovement,
                 AudioManager* audioManager = nullptr);

  void Start() override;
  void MoveToHelicopter(std::function<void()> onMovementComplete);
  void LeaveFromStage();

  engine::Transform* Helicopter() const { return _helicopter.Get(); }
  bool IsLeaving() const { return _leaving != 0; }

 private:
  engine::Routine Leave();

  engine::Handle<engine::Transform> _helicopter;
  engine::Handle<engine::Transform> _movePoint;
  engine::Handle<StartStagePoint> _startStagePoint;
  engine::Handle<EndStagePoint> _endStagePoint;
  engine::Handle<engine::Transform> _playerLookPoint;
  engine::Handle<engine::Transform> _stickLadder;
  float _leaveSpeed = 3.0f;    // units per second
  float _leaveOffsetZ = 5.0f;  // authored; not used by the exit
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<PlayerMovement> _playerMovement;
  engine::Handle<AudioManager> _audioManager;
  engine::TaskId _leaving = 0;
};

}  // namespace coldsnap
