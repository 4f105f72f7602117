/*
 * Recomputes the object's local position from a target's world position in the late update, and
 * leaves it alone when there is no target.
 */
#include "game/player/FollowTarget.hpp"

#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FollowTarget);

namespace coldsnap {

void FollowTarget::Describe(engine::TypeBuilder<FollowTarget>& type) {
  type.Field("_targetTransform", &FollowTarget::_targetTransform).Field("_offset", &FollowTarget::_offset);
}

void FollowTarget::LateUpdate() {
  const engine::Transform* target = _targetTransform.Get();
  if (!target) return;
  engine::Transform& t = GetTransform();
  // Without a parent, local and world space are the same, so the target's position needs no
  // conversion.
  const engine::Vec3 seen = t.Parent() ? t.Parent()->InverseTransformPoint(target->Position()) : target->Position();
  t.SetLocalPosition(_offset + seen);
}

}  // namespace coldsnap
