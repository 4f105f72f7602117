#include "game/core/UiUtils.hpp"

namespace coldsnap {

FixedPositionInfo UiUtils::FixBehindCamera(const engine::Transform& cameraTransform, const engine::Vec3& p) {
  const engine::Vec3 f = cameraTransform.Forward();
  const engine::Vec3 d = p - cameraTransform.Position();
  const float s = glm::dot(d, f);
  if (s > 0) return {p, false};
  if (s < 0) return {p - 2.0f * s * f, true};
  return {p + 0.00001f * f, false};
}

engine::Vec3 UiUtils::ViewportToCanvas(const engine::Vec2& viewport, const engine::Vec2& canvasSize) {
  return {viewport.x * canvasSize.x - canvasSize.x * 0.5f, viewport.y * canvasSize.y - canvasSize.y * 0.5f, 0.0f};
}

}  // namespace coldsnap
