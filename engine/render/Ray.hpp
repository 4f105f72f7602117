#pragma once
// A half-line in world space: origin plus a unit direction.
#include "engine/core/Math.hpp"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
