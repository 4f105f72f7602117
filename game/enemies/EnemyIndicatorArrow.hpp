#pragma once
// Where a screen-edge arrow towards an enemy goes: the enemy's point converted to a canvas position
// (centred on the canvas middle; a point behind the camera is mirrored in front of it and flagged),
// then pushed to the canvas edge and turned to point at the enemy. Both arrow managers use it.
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace coldsnap {

class IHittable;

// The arrows a manager keeps: one per enemy, either side may have died.
using EnemyIndicators = std::vector<std::pair<engine::Handle<IHittable>, engine::Handle<engine::GameObject>>>;

struct CanvasPoint {
  engine::Vec2 position{0.0f};  // relative to the canvas centre, in canvas units
  bool isMirrored = false;      // the point lay behind the camera
};

struct ArrowPlacement {
  engine::Vec2 position{0.0f};
  float angleDegrees = 0;  // about the screen normal, 0 pointing right
  bool visible = false;
};

struct EnemyIndicatorArrow {
  // The world-to-canvas conversion through `camera`.
  static CanvasPoint WorldToCanvas(const engine::Camera& camera, const engine::Vec3& world, const engine::Vec2& canvasSize);
  // Off the canvas: shown. On it but mirrored: shown, moved along the line through the centre to the
  // left or right edge. On screen: hidden. Then kept inside the canvas by half the arrow's size (a
  // point on the edge too, so a mirrored arrow is not cut in half) and turned to atan2(y, x). A mirrored point exactly on the vertical centre line has no such line; it
  // goes to the right edge at its own height.
  static ArrowPlacement Place(const CanvasPoint& point, const engine::Vec2& canvasSize, const engine::Vec2& arrowSize);
  // Writes a placement into an arrow object: local position, rotation about z, active flag.
  static void Apply(const ArrowPlacement& placement, engine::GameObject& arrow);
  // The size the arrows are placed in: the rectangle of `canvas` as laid out for the screen now (a
  // stretched area spans the whole screen in canvas units, which is taller or wider than the
  // 1080×1920 reference on other screen shapes); `authored` when it has no rectangle or no area.
  static engine::Vec2 CanvasSizeOf(const engine::Transform* canvas, const engine::Vec2& authored);
  // The arrow's own rectangle size, or `authored` when it has none.
  static engine::Vec2 ArrowSizeOf(const engine::GameObject& arrow, const engine::Vec2& authored);
  // The per-frame step of both indicator managers: each living arrow follows its living enemy's
  // indicator point, in the canvas's and the arrow's real sizes.
  static void TrackAll(const engine::Camera& camera, const EnemyIndicators& indicators, const engine::Transform* canvas,
                       const engine::Vec2& authoredCanvasSize, const engine::Vec2& authoredArrowSize);
};

}  // namespace coldsnap
