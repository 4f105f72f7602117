#pragma once
// A short shake of a camera's local pose (a hit): it jolts sideways and up and down, fading out
// over `seconds`, then sits back where it was. The same every time (no random draws), so a run
// replays the same pictures.
#include "engine/tween/TweenRef.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

struct CameraShake {
  static constexpr float kSeconds = 0.5f;
  static constexpr float kMetres = 0.06f;   // largest offset, at the start
  static constexpr float kDegrees = 2.5f;   // largest roll, at the start

  // Shakes `camera` about the local pose it has now; a second shake replaces the first.
  static engine::TweenRef Shake(engine::Transform& camera, float seconds = kSeconds);
};

}  // namespace coldsnap
