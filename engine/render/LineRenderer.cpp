/*
 * Turns a list of points into a ribbon of triangles that faces the viewer. The geometry depends on
 * the eye position, so it has to be rebuilt when the eye or the points move. Enabling and
 * disabling the behaviour adds it to and removes it from the Renderer.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(LineRenderer);

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Field("positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::worldSpace_)
      .Field("startWidth", &LineRenderer::startWidth_)
      .Field("endWidth", &LineRenderer::endWidth_)
      .Field("startColor", &LineRenderer::startColor_)
      .Field("endColor", &LineRenderer::endColor_)
      .Field("blend", &LineRenderer::blend_);
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < PositionCount()) positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? positions_[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

// Appends six vertices per segment in world space and leaves what `out` already holds; fewer than
// two points add nothing.
void LineRenderer::AppendGeometry(const Vec3& eye, std::vector<Vertex>& out) const {
  const std::size_t n = positions_.size();
  if (n < 2) return;
  std::vector<Vec3> p(n);
  const Mat4 m = worldSpace_ ? Mat4(1.0f) : GetTransform().LocalToWorldMatrix();
  for (std::size_t i = 0; i < n; ++i) p[i] = Vec3(m * Vec4(positions_[i], 1.0f));
  float total = 0;
  for (std::size_t i = 1; i < n; ++i) total += Distance(p[i - 1], p[i]);
  // Also keeps the divisions by `total` below from dividing by zero when all points coincide.
  if (total < kEpsilon) return;

  // Side vector per point: perpendicular to the line's direction there and to the view.
  std::vector<Vec3> side(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Inner points use the direction from the previous to the next point, end points their single
    // segment. Neighbouring segments share this side vector, so they meet without a gap.
    const Vec3 dir = SafeNormalize(p[std::min(i + 1, n - 1)] - p[i == 0 ? 0 : i - 1]);
    Vec3 s = glm::cross(dir, SafeNormalize(eye - p[i]));
    // The cross product vanishes where the line points straight at the eye, so world up stands in
    // for the view direction.
    if (glm::dot(s, s) < 1e-8f) s = glm::cross(dir, axis::kUp);
    side[i] = SafeNormalize(s);
  }
  float along = 0;
  auto corner = [&](std::size_t i, float t, float v) {
    Vertex vx;
    const float w = LerpUnclamped(startWidth_, endWidth_, t) * 0.5f;
    // v of 0 or 1 becomes -1 or +1, so a width of 0.2 puts the edges 0.1 either side of the point.
    vx.position = p[i] + side[i] * (v * 2.0f - 1.0f) * w;
    vx.color = Lerp(startColor_, endColor_, t).ToVec4();
    vx.uv = {t, v};
    return vx;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Width, colour and u follow distance, not point index: segments of length 1 and 3 give t = 0,
    // 0.25 and 1.
    const float t0 = along / total;
    along += Distance(p[i], p[i + 1]);
    const float t1 = along / total;
    const Vertex a = corner(i, t0, 0), b = corner(i, t0, 1), c = corner(i + 1, t1, 0), d = corner(i + 1, t1, 1);
    out.insert(out.end(), {a, c, b, b, c, d});
  }
}

void LineRenderer::OnEnable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Register(*this);
}

void LineRenderer::OnDisable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
