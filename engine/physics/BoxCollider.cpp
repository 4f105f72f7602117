#include "engine/physics/BoxCollider.hpp"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

}  // namespace engine
