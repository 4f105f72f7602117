/*
 * Moves a map figure between nodes and drives its animator. MoveToTargetNode records the target,
 * chooses a direction flag from the present position and starts the motion; Update then takes a
 * step per frame and passes the flag on as a trigger. Show must have selected a look for triggers
 * to reach an animator, though the movement itself runs without one.
 */
#include "game/ui/map/MapCharacter.hpp"

#include <cmath>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ui/map/MapNode.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MapCharacter);

namespace coldsnap {

void MapCharacter::CloseAll() {
  for (auto& a : _animators)
    if (engine::Animator* animator = a.Get()) animator->GetGameObject().SetActive(false);
}

void MapCharacter::Show(int index) {
  CloseAll();
  if (index < 0 || index >= static_cast<int>(_animators.size())) {
    engine::Log::Warning("Index out of range.");
    index = 0;
  }
  // The fallback to look 0 needs at least one look; with none, the selection stays as it was.
  if (_animators.empty()) return;
  engine::Animator* look = _animators[static_cast<std::size_t>(index)].Get();
  if (look) look->GetGameObject().SetActive(true);
  _selectedAnimator = engine::Handle<engine::Animator>(look);
}

engine::Vec2 MapCharacter::AnchoredPosition() const {
  const engine::RectTransform* r = _rectTransform.Get();
  return r ? r->AnchoredPosition() : engine::Vec2(0);
}

void MapCharacter::SetPositionImmediately(MapNode& targetNode) {
  targetNode.ReleaseParent();
  _targetPosition = targetNode.GetNodeCharacterRoadPosition();
  if (engine::RectTransform* r = _rectTransform.Get()) r->SetAnchoredPosition(_targetPosition);
}

void MapCharacter::MoveToTargetNode(MapNode& targetNode) {
  targetNode.ReleaseParent();
  _targetPosition = targetNode.GetNodeCharacterRoadPosition();
  UpdateAnimatorState();
  _isMoving = true;
}

void MapCharacter::SetIdleState() {
  if (engine::Animator* a = _selectedAnimator.Get()) a->SetTrigger(IDLE);
}

// An offset of (100, 100) gives 45° and sets the left flag; a negative angle sets none, so no
// trigger follows.
void MapCharacter::UpdateAnimatorState() {
  const engine::Vec2 d = _targetPosition - AnchoredPosition();
  const float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  if (angle >= 0 && angle <= 60) _leftFlag = true;
  else if (angle > 60 && angle <= 120) _upFlag = true;
  else if (angle > 120 && angle <= 180) _rightFlag = true;
}

void MapCharacter::Update() {
  if (!_isMoving) return;
  engine::RectTransform* r = _rectTransform.Get();
  if (!r) return;
  const float dt = GetRuntime().GetTime().DeltaTime();
  const engine::Vec2 position = r->AnchoredPosition();
  const engine::Vec2 toTarget = _targetPosition - position;
  const float remaining = glm::length(toTarget);
  const float step = _movementSpeed * dt;
  // Lands exactly on the target when it is within one step, which prevents overshooting and a
  // division by zero: at speed 160 and 0.02 s the step is 3.2, so 3 remaining units are covered
  // whole.
  const engine::Vec2 moved = remaining <= step || remaining <= 0 ? _targetPosition : position + toTarget / remaining * step;
  r->SetAnchoredPosition(moved);
  if (glm::length(_targetPosition - moved) <= _stoppingDistance) {
    _isMoving = false;
    SetIdleState();
  }
  engine::Animator* a = _selectedAnimator.Get();
  if (!a) return;
  // Clearing the flag makes the trigger fire once, not on each frame of the walk.
  if (_upFlag) {
    a->SetTrigger(UP);
    _upFlag = false;
  } else if (_rightFlag) {
    a->SetTrigger(RIGHT);
    _rightFlag = false;
  } else if (_leftFlag) {
    a->SetTrigger(LEFT);
    _leftFlag = false;
  }
}

}  // namespace coldsnap
