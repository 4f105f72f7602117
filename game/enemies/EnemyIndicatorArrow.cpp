/*
 * Turns enemies' world positions into screen-edge arrow placements. TrackAll drives it for a list
 * of enemy and arrow pairs: WorldToCanvas projects the enemy's point, Place decides visibility,
 * position and angle, and Apply writes the result into the arrow object. Place is plain arithmetic
 * on its arguments, and no state is kept between calls, so each placement depends only on the
 * current camera, sizes and enemy position.
 */
#include "game/enemies/EnemyIndicatorArrow.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/UiUtils.hpp"
#include "game/enemies/IHittable.hpp"

namespace coldsnap {

CanvasPoint EnemyIndicatorArrow::WorldToCanvas(const engine::Camera& camera, const engine::Vec3& world,
                                               const engine::Vec2& canvasSize) {
  // The mirrored flag has to travel with the point: once moved in front of the camera it may
  // project onto the canvas, and Place could not tell it from an enemy in view.
  const FixedPositionInfo fixed = UiUtils::FixBehindCamera(camera.GetTransform(), world);
  const engine::Vec3 viewport = camera.WorldToViewportPoint(fixed.position);
  const engine::Vec3 canvas = UiUtils::ViewportToCanvas(engine::Vec2(viewport.x, viewport.y), canvasSize);
  return {engine::Vec2(canvas.x, canvas.y), fixed.isMirrored};
}

ArrowPlacement EnemyIndicatorArrow::Place(const CanvasPoint& point, const engine::Vec2& canvasSize,
                                          const engine::Vec2& arrowSize) {
  float x = point.position.x, y = point.position.y;
  const float halfW = std::round(canvasSize.x * 0.5f);
  const float halfH = std::round(canvasSize.y * 0.5f);
  ArrowPlacement out;
  if (std::abs(x) > halfW || std::abs(y) > halfH) {
    out.visible = true;
  } else if (point.isMirrored) {
    out.visible = true;
    // Example: canvas 1080×1920, arrow 100×100, mirrored point (270, 100). The edge is 540, y
    // becomes 100 * 540 / 270 = 200, and the clamp below pulls x back to 490.
    const float edge = (x >= 0 ? 1.0f : -1.0f) * canvasSize.x * 0.5f;
    if (x != 0) y = y * edge / x;
    x = edge;
  }
  // On the edge counts as beyond it: a mirrored point is put exactly on the edge above, and an
  // arrow centred there would hang half off the screen.
  if (x >= halfW) x = halfW - arrowSize.x * 0.5f;
  else if (x <= -halfW) x = -halfW + arrowSize.x * 0.5f;
  // Needed for mirrored points too, since scaling to the side edge can push y past the top or
  // bottom: (100, 200) on 1080×1920 gives y = 1080, beyond 960.
  if (y >= halfH) y = halfH - arrowSize.y * 0.5f;
  else if (y <= -halfH) y = -halfH + arrowSize.y * 0.5f;
  out.position = engine::Vec2(x, y);
  // Taken after clamping, so the arrow points from the canvas centre through its own final
  // position; (490, 200) gives about 22 degrees.
  out.angleDegrees = glm::degrees(std::atan2(y, x));
  return out;
}

engine::Vec2 EnemyIndicatorArrow::CanvasSizeOf(const engine::Transform* canvas, const engine::Vec2& authored) {
  const auto* rect = canvas ? canvas->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return authored;
  const engine::Vec2 size = rect->Size();
  // With a zero size both half extents would be 0, and any point away from the centre would count
  // as off the canvas.
  return size.x > 0 && size.y > 0 ? size : authored;
}

engine::Vec2 EnemyIndicatorArrow::ArrowSizeOf(const engine::GameObject& arrow, const engine::Vec2& authored) {
  const auto* rect = arrow.GetComponent<engine::RectTransform>();
  return rect ? rect->Size() : authored;
}

void EnemyIndicatorArrow::Apply(const ArrowPlacement& placement, engine::GameObject& arrow) {
  engine::Transform& t = arrow.GetTransform();
  t.SetLocalPosition(engine::Vec3(placement.position, 0.0f));
  // A UI arrow is placed by its rectangle; its transform's local position is not drawn.
  if (auto* rect = arrow.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(placement.position);
  t.SetLocalRotation(engine::Euler(0, 0, placement.angleDegrees));
  if (arrow.ActiveSelf() != placement.visible) arrow.SetActive(placement.visible);
}

void EnemyIndicatorArrow::TrackAll(const engine::Camera& camera, const EnemyIndicators& indicators,
                                   const engine::Transform* canvas, const engine::Vec2& authoredCanvasSize,
                                   const engine::Vec2& authoredArrowSize) {
  const engine::Vec2 canvasSize = CanvasSizeOf(canvas, authoredCanvasSize);
  for (const auto& [enemy, arrow] : indicators) {
    if (!enemy || !arrow) continue;
    const CanvasPoint point = WorldToCanvas(camera, enemy->GetIndicatorTransform().Position(), canvasSize);
    Apply(Place(point, canvasSize, ArrowSizeOf(*arrow, authoredArrowSize)), *arrow);
  }
}

}  // namespace coldsnap
