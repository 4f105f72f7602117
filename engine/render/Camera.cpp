/*
 * Converts between world, viewport and screen space, and keeps the camera registered with the
 * Renderer while it is enabled. Everything is computed on demand from the transform, the lens
 * fields and the pixel size, so no cached matrix can go stale. Screen conversions go through
 * viewport space, and rays are built from two unprojected points.
 */
#include "engine/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(Camera);

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("clearFlags", &Camera::clear_)
      .Field("backgroundColor", &Camera::background_)
      .Field("depth", &Camera::depth_)
      .Field("cullingMask", &Camera::cullingMask_);
}

// Each dimension falls through on its own: an override that sets only the width still takes its
// height from the target or the screen.
int Camera::PixelWidth() const {
  if (overrideW_ > 0) return overrideW_;
  if (target_) return target_->Width();
  if (auto* r = GetRuntime().Find<Renderer>()) return r->ScreenWidth();
  return 540;
}

int Camera::PixelHeight() const {
  if (overrideH_ > 0) return overrideH_;
  if (target_) return target_->Height();
  if (auto* r = GetRuntime().Find<Renderer>()) return r->ScreenHeight();
  return 960;
}

float Camera::Aspect() const {
  // A minimised window reports 0 pixels; a zero aspect would make the projection singular.
  const int w = PixelWidth(), h = PixelHeight();
  // For example, 540x960 gives 0.5625.
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  // Rigid inverse of the camera pose (scale ignored), then +Z forward becomes GL's -Z forward.
  const Transform& t = GetTransform();
  // Scale is forced to 1 so that a scaled parent or object does not stretch eye-space distances.
  const Mat4 pose = TRS(t.Position(), t.Rotation(), Vec3(1.0f));
  Mat4 flip(1.0f);
  // Negates Z after the inverse: a point 5 metres ahead ends up at eye z = -5.
  flip[2][2] = -1.0f;
  return flip * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveRH_NO(fieldOfView_ * kDeg2Rad, Aspect(), near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 eye = WorldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * eye;
  const float depth = -eye.z;  // distance in front of the camera
  // For a perspective projection clip.w equals the forward distance, so it nears zero in the plane
  // through the camera, where the divide would blow up; the viewport centre is returned instead.
  // Points behind the camera are still divided and show a negative depth.
  if (std::fabs(clip.w) < kEpsilon) return {0.5f, 0.5f, depth};
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  // Point on the view ray through v at forward distance v.z.
  const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  // Maps 0..1 to -1..1, then scales by half the view's height at that distance: at 60 degrees, v.y
  // = 1 and v.z = 10 give y of about 5.77.
  const float y = (v.y * 2.0f - 1.0f) * tanHalf * v.z;
  const float x = (v.x * 2.0f - 1.0f) * tanHalf * Aspect() * v.z;
  return GetTransform().Position() + GetTransform().Rotation() * Vec3(x, y, v.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  // Sizes are raised to at least 1 so that a minimised window does not cause a division by zero.
  const float w = static_cast<float>(std::max(PixelWidth(), 1)), h = static_cast<float>(std::max(PixelHeight(), 1));
  return {s.x / w, s.y / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vec3& v) const {
  // Two points on the same view ray, one metre apart in depth, give its direction; the far plane
  // plays no part.
  const Vec3 onNear = ViewportToWorldPoint({v.x, v.y, near_});
  const Vec3 onFar = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
  return {onNear, SafeNormalize(onFar - onNear)};
}

Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Camera* Camera::Main(const Runtime& runtime) {
  auto& rt = const_cast<Runtime&>(runtime);
  // The Renderer's choice wins; the scenes are searched by tag only when there is no Renderer or
  // it has no main camera.
  if (auto* r = rt.Find<Renderer>())
    if (Camera* c = r->MainCamera()) return c;
  for (Scene* s : {&rt.ActiveScene(), &rt.PersistentScene()}) {
    Camera* found = nullptr;
    s->Visit(false, [&](GameObject& g) {
      if (g.CompareTag("MainCamera"))
        if (auto* c = g.GetComponent<Camera>(); c && c->IsActiveAndEnabled()) found = c;
      return found == nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

void Camera::OnEnable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Register(*this);
}

void Camera::OnDisable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
