#pragma once
// The small character on the road map: one look per map character (the one won through the
// rewarded progress is shown), standing on a node or walking to one. Its animator hears "Idle" on
// arrival and one direction trigger when it sets off: "Left" towards the upper right (0° to 60°),
// "Up" (60° to 120°), "Right" towards the upper left (120° to 180°); downhill it keeps its motion.
// Positions are anchored positions in the road map's space.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RectTransform.hpp"

namespace coldsnap {

class MapNode;

class MapCharacter : public engine::Behaviour {
 public:
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* LEFT = "Left";
  static constexpr const char* RIGHT = "Right";
  static constexpr const char* UP = "Up";

  // Shows look `index` alone; an index past the looks shows look 0 (and warns).
  void Show(int index);
  void SetPositionImmediately(MapNode& targetNode);
  void MoveToTargetNode(MapNode& targetNode);
  void SetIdleState();
  void UpdateAnimatorState();
  void CloseAll();
  void Update() override;

  engine::Vec2 AnchoredPosition() const;
  engine::Vec2 TargetPosition() const { return _targetPosition; }
  bool IsMoving() const { return _isMoving; }
  engine::Animator* SelectedAnimator() const { return _selectedAnimator.Get(); }

  // Authored by the layout.
  std::vector<engine::Handle<engine::Animator>> _animators;
  engine::Handle<engine::RectTransform> _rectTransform;
  float _movementSpeed = 2;
  float _stoppingDistance = 0.1f;

 private:
  engine::Handle<engine::Animator> _selectedAnimator;
  engine::Vec2 _targetPosition{0, 0};
  bool _isMoving = false;
  bool _leftFlag = false, _rightFlag = false, _upFlag = false;
};

}  // namespace coldsnap
