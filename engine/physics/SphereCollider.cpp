/*
 * Gives the sphere collider its described radius and a setter that stores the absolute value, so
 * -2 becomes 2, before announcing the change.
 */
#include "engine/physics/SphereCollider.hpp"

#include <cmath>

#include "engine/assets/Reflect.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(SphereCollider);

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Inherit<Collider>().Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

}  // namespace engine
