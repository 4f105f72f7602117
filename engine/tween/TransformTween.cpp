/*
 * Moves one property of a transform from the value it had at the first Render to a fixed end
 * value. Positions, angles and scales blend between fromV_ and toV_, rotations between fromQ_ and
 * toQ_, and property_ picks the pair. The handle is looked up on each Render, so a transform that
 * has died is left alone.
 */
#include "engine/tween/TransformTween.hpp"

#include "engine/scene/Transform.hpp"

namespace engine {

TransformTween::TransformTween(Transform& target, TransformProperty property, const Vec3& end, float duration)
    : Tween(duration), target_(target), property_(property), toV_(end) {
  if (property == TransformProperty::Rotation || property == TransformProperty::LocalRotation) toQ_ = Euler(end);
}

TransformTween::TransformTween(Transform& target, TransformProperty property, const Quat& end, float duration)
    : Tween(duration), target_(target), property_(property), toQ_(end) {
  // This constructor fills toQ_ but leaves toV_ at zero, so a vector property would head for zero;
  // it becomes Rotation instead.
  if (property != TransformProperty::Rotation && property != TransformProperty::LocalRotation)
    property_ = TransformProperty::Rotation;
}

void TransformTween::Render(float cycleTime, bool) {
  Transform* t = target_.Get();
  if (!t) return;
  // Captured once and kept through loops and Rewind, so a repeated cycle starts from the same
  // value, not from where the last one ended.
  if (!captured_) {
    captured_ = true;
    switch (property_) {
      case TransformProperty::Position: fromV_ = t->Position(); break;
      case TransformProperty::LocalPosition: fromV_ = t->LocalPosition(); break;
      case TransformProperty::LocalEuler: fromV_ = t->LocalEulerAngles(); break;
      case TransformProperty::LocalScale: fromV_ = t->LocalScale(); break;
      case TransformProperty::Rotation: fromQ_ = t->Rotation(); break;
      case TransformProperty::LocalRotation: fromQ_ = t->LocalRotation(); break;
    }
  }
  // An overshooting ease takes f outside 0..1, hence the unclamped slerp. From 2 to 6, f = 0.25
  // gives 3 and f = 1.1 gives 6.4.
  const float f = EasedFraction(cycleTime);
  const Vec3 v = fromV_ + (toV_ - fromV_) * f;
  switch (property_) {
    case TransformProperty::Position: t->SetPosition(v); break;
    case TransformProperty::LocalPosition: t->SetLocalPosition(v); break;
    case TransformProperty::LocalEuler: t->SetLocalEulerAngles(v); break;
    case TransformProperty::LocalScale: t->SetLocalScale(v); break;
    case TransformProperty::Rotation: t->SetRotation(SlerpUnclamped(fromQ_, toQ_, f)); break;
    case TransformProperty::LocalRotation: t->SetLocalRotation(SlerpUnclamped(fromQ_, toQ_, f)); break;
  }
}

}  // namespace engine
