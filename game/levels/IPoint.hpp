#pragma once
#include "engine/core/Math.hpp"

namespace coldsnap {

// A marker whose world position means something to the level flow.
class IPoint {
 public:
  virtual ~IPoint() = default;
  virtual engine::Vec3 GetPointPoisiton() const = 0;
};

}  // namespace coldsnap
