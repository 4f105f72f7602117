#pragma once
// Walks (or climbs) the player along a path of points handed in by the level flow, one frame at a
// time: turns towards the next point (keeping its vertical part, so the player pitches on slopes and
// ladders) and steps towards it; a point counts as reached within _stoppingDistance, so the walk
// ends up to that far short of the last point.
//
// Hand animations: the ice hand's "Run" at once when the walk is at least 2 units long, the fire
// hand's "Run" after _runAnimationsDelay if the walk is still going; "Jump" on both from point
// index `startJumpingAt` on (when it is 1 or more); "Idle" on both at the end when it is −1.
// An empty path does nothing: no event, no callback. Only one walk at a time: callers ask for a
// walk only when none runs (a new one replaces the old one's path).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/Routine.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class PlayerHandler;

class PlayerMovement : public engine::Behaviour {
 public:
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* JUMP = "Jump";
  static constexpr const char* RUN = "Run";

  static void Describe(engine::TypeBuilder<PlayerMovement>& type);
  void Installer(PlayerHandler* playerHandler);

  engine::Event<> OnMovementStart;
  engine::Event<> OnMovementCompleted;

  // The transforms' world positions are taken now; later movement of them is not followed.
  void MoveTo(const std::vector<engine::Transform*>& path, std::function<void()> onMovementCompleted);
  void MoveTo(std::vector<engine::Vec3> path, std::function<void()> onMovementCompleted, int startJumpingAt);
  static std::vector<engine::Vec3> ConvertToVector(const std::vector<engine::Transform*>& pathTransforms);
  bool IsItEndOfPath() const;
  void SetMovementSpeed(float speed) { _movementSpeed = speed; }
  float GetMovementSpeed() const { return _movementSpeed; }
  int CurrentWaypointIndex() const { return _currentWaypointIndex; }

 private:
  engine::Routine Walk(std::function<void()> onMovementCompleted, int startJumpingAt);
  void Trigger(engine::Handle<engine::Animator>& animator, const char* name);

  float _lookSpeed = 3.0f;
  float _movementSpeed = 3.0f;      // units per second
  float _stoppingDistance = 1.0f;   // units
  engine::Handle<engine::Animator> _fireHandAnimator;
  engine::Handle<engine::Animator> _iceHandAnimator;
  std::vector<engine::Handle<engine::Transform>> _debugTransforms;  // editor aid; the walk never reads it
  int _currentWaypointIndex = 0;
  std::optional<std::vector<engine::Vec3>> _currentPath;
  float _runAnimationsDelay = 0.45f;  // seconds
  engine::Handle<PlayerHandler> _playerHandler;
  engine::TaskId _walk = 0;
};

}  // namespace coldsnap
