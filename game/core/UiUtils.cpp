/*
 * Turns a world point into a canvas position in three steps: move it in front of the camera,
 * project it to the viewport, then scale and centre it. The mirrored flag from the first step is
 * passed through to the caller.
 */
#include "game/core/UiUtils.hpp"

#include "engine/di/Container.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/ManagerInstaller.hpp"

namespace coldsnap {

FixedPositionInfo UiUtils::FixBehindCamera(const engine::Transform& cameraTransform, const engine::Vec3& p) {
  const engine::Vec3 f = cameraTransform.Forward();
  const engine::Vec3 d = p - cameraTransform.Position();
  // Signed depth along the view, in world units as long as f has unit length. For a camera at the
  // origin facing (0, 0, 1), the point (1, 0, -3) has s = -3 and becomes (1, 0, 3), mirrored.
  const float s = glm::dot(d, f);
  if (s > 0) return {p, false};
  if (s < 0) return {p - 2.0f * s * f, true};
  // At zero depth a perspective projection would divide by zero.
  return {p + 0.00001f * f, false};
}

engine::Vec3 UiUtils::ViewportToCanvas(const engine::Vec2& viewport, const engine::Vec2& canvasSize) {
  // On a canvas 1000 wide, viewport x 0.75 gives 750 - 500 = 250.
  return {viewport.x * canvasSize.x - canvasSize.x * 0.5f, viewport.y * canvasSize.y - canvasSize.y * 0.5f, 0.0f};
}

ScreenPositionInfo UiUtils::GetWorldPositionToUIPosition(const engine::Transform& worldObject,
                                                         const engine::Vec2& canvasSize) {
  engine::Container* container = ManagerInstaller::MainContainer();
  const engine::Camera* camera = container ? container->Resolve<engine::Camera>() : nullptr;
  if (!camera) return {engine::Vec3(0.0f), false};
  return GetWorldPositionToUIPosition(*camera, worldObject, canvasSize);
}

ScreenPositionInfo UiUtils::GetWorldPositionToUIPosition(const engine::Camera& camera,
                                                         const engine::Transform& worldObject,
                                                         const engine::Vec2& canvasSize) {
  const FixedPositionInfo fixed = FixBehindCamera(camera.GetTransform(), worldObject.Position());
  const engine::Vec3 viewport = camera.WorldToViewportPoint(fixed.position);
  return {ViewportToCanvas({viewport.x, viewport.y}, canvasSize), fixed.isMirrored};
}

}  // namespace coldsnap
