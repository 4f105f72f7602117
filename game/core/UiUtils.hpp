#pragma once
// Placing a user-interface marker over a point of the 3D world, including points behind the camera.
#include "engine/core/Math.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
class Camera;
}

namespace coldsnap {

struct FixedPositionInfo {
  engine::Vec3 position{0.0f};
  bool isMirrored = false;
  FixedPositionInfo(engine::Vec3 position_, bool isMirrored_) : position(position_), isMirrored(isMirrored_) {}
};

struct ScreenPositionInfo {
  engine::Vec3 position{0.0f};  // on the canvas, relative to its centre; z is 0
  bool isMirrored = false;
  ScreenPositionInfo(engine::Vec3 position_, bool isMirrored_) : position(position_), isMirrored(isMirrored_) {}
};

struct UiUtils {
  // A point behind the camera is reflected through the plane through the camera at right angles to
  // its view; a point exactly beside it is nudged 0.00001 forward.
  static FixedPositionInfo FixBehindCamera(const engine::Transform& cameraTransform, const engine::Vec3& p);
  // Viewport coordinates (0..1 from bottom-left) to a position on a canvas of `canvasSize`,
  // relative to the canvas centre.
  static engine::Vec3 ViewportToCanvas(const engine::Vec2& viewport, const engine::Vec2& canvasSize);
  // Where a marker over `worldObject` goes on a canvas of `canvasSize` (reference pixels), seen by
  // the scene camera bound in the running gameplay scene's container. Without a camera the marker
  // goes to the canvas centre.
  static ScreenPositionInfo GetWorldPositionToUIPosition(const engine::Transform& worldObject,
                                                         const engine::Vec2& canvasSize);
  static ScreenPositionInfo GetWorldPositionToUIPosition(const engine::Camera& camera,
                                                         const engine::Transform& worldObject,
                                                         const engine::Vec2& canvasSize);
};

}  // namespace coldsnap
