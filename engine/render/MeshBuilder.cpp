/*
 * Collects flat-shaded faces into one vertex and index list, which Build copies into a new Mesh.
 * Box and Revolve break their solids into polygons; Polygon cleans and orients each one, applies
 * the transform and hands it to Face, which computes the normal and writes the triangles. Append
 * bypasses that path and keeps the source mesh's own normals and indexing. The colour and
 * transform in force at each call apply to that call only.
 */
#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void MeshBuilder::Face(const std::vector<Vec3>& p) {
  if (p.size() < 3) return;
  Vec3 n(0.0f);
  // Summing the cross products of the triangle fan gives a normal weighted by area, so one thin
  // triangle cannot spoil it. A unit square in XY sums to (0, 0, 2).
  for (std::size_t i = 1; i + 1 < p.size(); ++i) n += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
  if (glm::dot(n, n) < 1e-14f) return;  // degenerate
  n = glm::normalize(n);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const Vec3& q : p) vertices_.push_back({q, n, color_.ToVec4(), Vec2(0.0f)});
  // Fans out from the first point, which is why the polygon must be convex: four points give
  // triangles 0 1 2 and 0 2 3.
  for (std::uint32_t i = 1; i + 1 < p.size(); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c) { Face({Apply(a), Apply(b), Apply(c)}); }

void MeshBuilder::Polygon(const std::vector<Vec3>& points, const Vec3& outward) {
  std::vector<Vec3> p;
  // Drop repeated points (a closed-off revolution ring collapses quads into triangles).
  for (const Vec3& q : points)
    if (p.empty() || Distance(p.back(), q) > 1e-6f) p.push_back(q);
  while (p.size() > 1 && Distance(p.front(), p.back()) <= 1e-6f) p.pop_back();
  if (p.size() < 3) return;
  Vec3 n(0.0f);
  for (std::size_t i = 1; i + 1 < p.size(); ++i) n += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
  // The winding is settled before the transform, so `outward` is in the same untransformed space
  // as the points.
  if (glm::dot(n, outward) < 0) std::reverse(p.begin(), p.end());
  for (Vec3& q : p) q = Apply(q);
  Face(p);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
    for (float sgn : {-1.0f, 1.0f}) {
      Vec3 n(0.0f);
      n[axisIndex] = sgn;
      // Taking the axes in cyclic order makes the corners below run counter-clockwise seen from
      // the positive side. For the negative side Polygon reverses them.
      const int u = (axisIndex + 1) % 3, v = (axisIndex + 2) % 3;
      std::vector<Vec3> q;
      for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        Vec3 p = c;
        p[axisIndex] += sgn * h[axisIndex];
        p[u] += su * h[u];
        p[v] += sv * h[v];
        q.push_back(p);
      }
      Polygon(q, n);
    }
}

void MeshBuilder::Revolve(const std::vector<Vec2>& profile, int segments, const Vec3& center) {
  if (profile.size() < 2 || segments < 3) return;
  const float midY = (profile.front().y + profile.back().y) * 0.5f;
  auto at = [&](const Vec2& pr, int j) {
    // The modulo brings the last column back to exactly angle 0, so the seam closes without a
    // rounding gap.
    const float a = 2 * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
    return center + Vec3(pr.x * std::cos(a), pr.y, pr.x * std::sin(a));
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      const std::vector<Vec3> q = {at(profile[i], j), at(profile[i], j + 1), at(profile[i + 1], j + 1), at(profile[i + 1], j)};
      Vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f - center;
      // Heights are measured from the middle of the profile, so faces near the bottom point down
      // and those near the top point up.
      const Vec3 outward = Vec3(mid.x, mid.y - midY, mid.z);
      Polygon(q, outward);
    }
  // Flat caps where the profile ends away from the axis.
  for (const Vec2* end : {&profile.front(), &profile.back()}) {
    if (end->x <= 1e-6f) continue;
    std::vector<Vec3> cap;
    for (int j = 0; j < segments; ++j) cap.push_back(at(*end, j));
    Polygon(cap, Vec3(0, end == &profile.front() ? -1.0f : 1.0f, 0));
  }
}

void MeshBuilder::Append(const Mesh& mesh) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const Vec4 tint = color_.ToVec4();
  // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
  const Mat3 normalM = glm::transpose(glm::inverse(Mat3(transform_)));
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const Vertex& x : v)
    vertices_.push_back({Apply(x.position), SafeNormalize(normalM * x.normal), x.color * tint, x.uv});
  for (std::uint32_t i : idx) indices_.push_back(base + i);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto m = std::make_shared<Mesh>(std::move(name));
  m->Vertices() = vertices_;
  m->Indices() = indices_;
  m->MarkChanged();
  return m;
}

}  // namespace engine
