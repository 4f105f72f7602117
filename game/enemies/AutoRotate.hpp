#pragma once
// Spins its transform about its own axes while enabled. Freeze(duration) winds the spin down to
// rest. The ground enemy's frozen-progress marker uses it, enabled at full freeze.
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class AutoRotate : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AutoRotate>& type);

  // Tweens each component of the spin to 0 over `duration` seconds.
  void Freeze(float duration);
  void Update() override;

  engine::Vec3 _direction{0.0f};  // authored; degrees per second about x, y, z
};

}  // namespace coldsnap
