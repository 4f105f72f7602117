/*
 * Turns its transform a little each frame by a rate per axis, which tweens can bring down to zero.
 */
#include "game/enemies/AutoRotate.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::AutoRotate);

namespace coldsnap {

void AutoRotate::Describe(engine::TypeBuilder<AutoRotate>& type) { type.Field("_direction", &AutoRotate::_direction); }

void AutoRotate::Update() { GetTransform().Rotate(_direction * GetTime().DeltaTime(), engine::Space::Self); }

// Each axis gets its own tween from its current rate, so all three reach zero together while
// Update keeps applying what they last wrote.
void AutoRotate::Freeze(float duration) {
  auto& tweens = GetRuntime().GetTweens();
  for (int axis = 0; axis < 3; ++axis) {
    tweens.Value(_direction[axis], 0.0f, duration, [this, axis](float v) { _direction[axis] = v; }).SetTarget(*this);
  }
}

}  // namespace coldsnap
