/*
 * Registers the capsule collider and its reflected fields; each setter normalises its value before
 * ShapeChanged reports it.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(CapsuleCollider);

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Inherit<Collider>()
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  // An axis of 5 becomes 2 and -1 becomes 0, so this setter stores only valid axes.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

}  // namespace engine
