#pragma once
// Base of everything a fire bullet's look-ahead ray can strike: ice shells, body pieces, chopper
// parts and barrels.
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class Damageable : public engine::Behaviour {
 public:
  // `hitPoint` in world space.
  virtual void Hit(const engine::Vec3& hitPoint) = 0;
};

}  // namespace coldsnap
