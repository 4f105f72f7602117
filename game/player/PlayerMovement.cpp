/*
 * Runs a walk as a routine that advances one step per frame. MoveTo stores the path and starts
 * Walk, which reads _currentPath and _currentWaypointIndex afresh on each pass and clears them at
 * the end. An empty _currentPath therefore means that no walk is running, and both IsItEndOfPath
 * and the delayed Run trigger rely on that.
 */
#include "game/player/PlayerMovement.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerMovement);

namespace coldsnap {

void PlayerMovement::Describe(engine::TypeBuilder<PlayerMovement>& type) {
  type.Field("_lookSpeed", &PlayerMovement::_lookSpeed)
      .Field("_movementSpeed", &PlayerMovement::_movementSpeed)
      .Field("_stoppingDistance", &PlayerMovement::_stoppingDistance)
      .Field("_fireHandAnimator", &PlayerMovement::_fireHandAnimator)
      .Field("_iceHandAnimator", &PlayerMovement::_iceHandAnimator)
      .Field("_debugTransforms", &PlayerMovement::_debugTransforms)
      .Field("_runAnimationsDelay", &PlayerMovement::_runAnimationsDelay);
}

void PlayerMovement::Installer(PlayerHandler* playerHandler) {
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
}

std::vector<engine::Vec3> PlayerMovement::ConvertToVector(const std::vector<engine::Transform*>& pathTransforms) {
  std::vector<engine::Vec3> out;
  out.reserve(pathTransforms.size());
  // Null entries are dropped, so the points after them move up an index; a list of nothing but
  // nulls gives an empty path, which MoveTo ignores.
  for (const engine::Transform* t : pathTransforms)
    if (t) out.push_back(t->Position());
  return out;
}

void PlayerMovement::MoveTo(const std::vector<engine::Transform*>& path, std::function<void()> onMovementCompleted) {
  MoveTo(ConvertToVector(path), std::move(onMovementCompleted), -1);
}

void PlayerMovement::MoveTo(std::vector<engine::Vec3> path, std::function<void()> onMovementCompleted, int startJumpingAt) {
  if (path.empty()) return;
  // Raised before the new path is stored, so listeners still see the previous state.
  OnMovementStart.Invoke();
  _currentWaypointIndex = 0;
  _currentPath = std::move(path);
  if (_walk) StopRoutine(_walk);
  _walk = StartRoutine(Walk(std::move(onMovementCompleted), startJumpingAt));
}

bool PlayerMovement::IsItEndOfPath() const {
  return !_currentPath || _currentWaypointIndex >= static_cast<int>(_currentPath->size());
}

void PlayerMovement::Trigger(engine::Handle<engine::Animator>& animator, const char* name) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

// The callback is taken by value because the routine goes on after the call that started it has
// returned.
engine::Routine PlayerMovement::Walk(std::function<void()> onMovementCompleted, int startJumpingAt) {
  engine::Transform& self = GetTransform();
  Invoke(_runAnimationsDelay, [this] {
    // A short walk may be over by now. At the default 3 units per second, a single point 2 units
    // away comes within the stopping distance after about 0.33 s, before the 0.45 s delay, and a
    // late Run would then follow the closing Idle.
    if (_currentPath) Trigger(_fireHandAnimator, RUN);
  });
  // Measured straight to the last point, not along the path, so a long way round that ends near
  // its start triggers no Run here.
  if (_currentPath && glm::distance(self.Position(), _currentPath->back()) >= 2.0f) Trigger(_iceHandAnimator, RUN);

  while (_currentPath && _currentWaypointIndex < static_cast<int>(_currentPath->size())) {
    const engine::Vec3 target = (*_currentPath)[static_cast<std::size_t>(_currentWaypointIndex)];
    const float dt = GetTime().DeltaTime();
    const engine::Vec3 towards = target - self.Position();
    // A zero vector has no direction to look along, so the turn is skipped when the player stands
    // on the point.
    if (glm::length(towards) > engine::kEpsilon)
      self.SetRotation(engine::Slerp(self.Rotation(), engine::LookRotation(glm::normalize(towards)), _lookSpeed * dt));
    self.SetPosition(engine::MoveTowards(self.Position(), target, _movementSpeed * dt));
    // At most one point is passed per frame, even when several lie within the stopping distance.
    if (glm::distance(self.Position(), target) <= _stoppingDistance) {
      ++_currentWaypointIndex;
      // The index already names the next point: with startJumpingAt at 2, the first Jump comes
      // when point 1 is reached. It is triggered again at each point reached after that.
      if (startJumpingAt >= 1 && _currentWaypointIndex >= startJumpingAt) {
        Trigger(_fireHandAnimator, JUMP);
        Trigger(_iceHandAnimator, JUMP);
      }
    }
    co_await engine::WaitEndOfFrame{};
  }

  // Cleared before the event and the callback, so either may start the next walk: clearing later
  // would wipe its path, and a _walk still set would make MoveTo stop this routine while it is
  // running.
  _currentPath.reset();
  _currentWaypointIndex = 0;
  _walk = 0;
  // A value of 0 triggers neither Jump nor Idle.
  if (startJumpingAt < 0) {
    Trigger(_fireHandAnimator, IDLE);
    Trigger(_iceHandAnimator, IDLE);
  }
  OnMovementCompleted.Invoke();
  if (onMovementCompleted) onMovementCompleted();
}

}  // namespace coldsnap
