/*
 * Drives a camera's local pose from a single tween running from 0 to 1. Each step works from the
 * saved rest pose and the elapsed time alone, so offsets never add up, and completion writes the
 * rest pose back exactly.
 */
#include "game/player/CameraShake.hpp"

#include <cmath>

#include "engine/core/Handle.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace coldsnap {

engine::TweenRef CameraShake::Shake(engine::Transform& camera, float seconds) {
  engine::TweenManager& tweens = camera.GetGameObject().GetScene().GetRuntime().GetTweens();
  // Has to come before the pose is read, or a running shake's offset would be saved as the rest
  // pose.
  tweens.Kill(camera, true);  // an earlier shake puts the pose back first
  const engine::Vec3 restPosition = camera.LocalPosition();
  const engine::Quat restRotation = camera.LocalRotation();
  engine::Handle<engine::Transform> handle(&camera);
  // Keeps a zero or negative duration from giving the tween no length.
  const float length = std::max(seconds, 1e-3f);
  auto pose = [handle, restPosition, restRotation, length](float t) {
    engine::Transform* c = handle.Get();
    if (!c) return;
    // Two unrelated frequencies per axis read as a jolt rather than a wobble; the fade is squared.
    const float s = t * length;
    // Halfway through, the fade is 0.25, which limits the offset to 0.015 on each axis and the
    // roll to 0.625 degrees.
    const float fade = (1 - t) * (1 - t);
    // The weights 0.7 and 0.3 add up to 1, so each axis stays within -1 and 1 before scaling by
    // kMetres.
    const float x = std::sin(s * 2 * engine::kPi * 19.0f) * 0.7f + std::sin(s * 2 * engine::kPi * 31.0f + 1.3f) * 0.3f;
    const float y = std::sin(s * 2 * engine::kPi * 23.0f + 0.6f) * 0.7f + std::sin(s * 2 * engine::kPi * 13.0f + 2.1f) * 0.3f;
    const float roll = std::sin(s * 2 * engine::kPi * 11.0f + 0.4f);
    c->SetLocalPosition(restPosition + engine::Vec3(x, y, 0) * (kMetres * fade));
    c->SetLocalRotation(restRotation * engine::Euler(0, 0, roll * kDegrees * fade));
  };
  // The ease must be linear for t * length to be the elapsed seconds that the frequencies expect.
  return tweens.Value(0, 1, length, pose).SetEase(engine::Ease::Linear).SetTarget(camera).OnComplete(
      [handle, restPosition, restRotation] {
        if (engine::Transform* c = handle.Get()) {
          c->SetLocalPosition(restPosition);
          c->SetLocalRotation(restRotation);
        }
      });
}

}  // namespace coldsnap
