#pragma once
// A tween of one property of a transform, which is also its target: when the object dies the tween
// is dropped. Rotations take the shortest arc (slerp); LocalEuler interpolates the three angles
// themselves, so (0, 0, 0) → (0, 360, 0) is one full turn.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

enum class TransformProperty { Position, LocalPosition, Rotation, LocalRotation, LocalEuler, LocalScale };

class TransformTween final : public Tween {
 public:
  TransformTween(Transform& target, TransformProperty property, const Vec3& end, float duration);
  TransformTween(Transform& target, TransformProperty property, const Quat& end, float duration);

 protected:
  void Render(float cycleTime, bool restarted) override;

 private:
  Handle<Transform> target_;
  TransformProperty property_;
  Vec3 fromV_{0.0f}, toV_{0.0f};
  Quat fromQ_{1, 0, 0, 0}, toQ_{1, 0, 0, 0};
  bool captured_ = false;
};

}  // namespace engine
