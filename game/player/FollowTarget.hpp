#pragma once
// Keeps its object at `_offset` from a target, in its parent's frame: every frame (late, after the
// target's tweens) its local position := _offset + the target's world position seen from the parent.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class FollowTarget : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<FollowTarget>& type);
  void LateUpdate() override;

 private:
  engine::Handle<engine::Transform> _targetTransform;
  engine::Vec3 _offset{0.0f};
};

}  // namespace coldsnap
