#include "engine/physics/SphereCollider.hpp"

#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

}  // namespace engine
