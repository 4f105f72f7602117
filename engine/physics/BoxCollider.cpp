/*
 * Registers the box collider with its reflected size; SetSize stores absolute edge lengths before
 * ShapeChanged reports them.
 */
#include "engine/physics/BoxCollider.hpp"

#include <glm/common.hpp>

#include "engine/assets/Reflect.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(BoxCollider);

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Inherit<Collider>().Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

}  // namespace engine
