#pragma once
// The aim both hands use to point their pivot at the aimed spot: a ray from the aim pivot along its
// forward axis dipped by 0.2 down (so the hands aim slightly below the line of sight), at most 15
// units, against the "HandsRayCollider" layer only — the invisible shell around the player.
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class HandAim {
 public:
  static constexpr float kRayLength = 15.0f;
  static constexpr float kDip = 0.2f;
  // Turns `pivot` to look from its position at the hit point. Nothing hit: the pivot is left as it
  // is and the answer is false.
  static bool AimPivotAt(engine::Transform& pivot, const engine::Transform& aimPivot);
};

}  // namespace coldsnap
