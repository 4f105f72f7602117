#pragma once
// Builds low-poly meshes: every face gets its own vertices with the face normal (flat shading) and
// the current colour as vertex colour, so one mesh can carry a whole multi-coloured model and draw
// in one call with a white material.
//
// Orientation: a face's front is the side cross(b - a, c - a) points to. Polygon() and the solid
// helpers orient faces outward by themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshBuilder {
 public:
  MeshBuilder& SetColor(const Color& c) { color_ = c; return *this; }
  // Places following shapes: every point passes through `m` first (normals follow).
  MeshBuilder& SetTransform(const Mat4& m) { transform_ = m; return *this; }
  MeshBuilder& ResetTransform() { transform_ = Mat4(1.0f); return *this; }

  void Triangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A planar convex polygon; flipped if needed so its normal points along `outward`.
  void Polygon(const std::vector<Vec3>& points, const Vec3& outward);
  // Axis-aligned box (before the transform).
  void Box(const Vec3& center, const Vec3& size);
  // A solid of revolution around the Y axis from a profile of (radius, y) pairs, bottom to top;
  // a radius of 0 closes the shape to a point.
  void Revolve(const std::vector<Vec2>& profile, int segments, const Vec3& center = Vec3(0.0f));
  // Copies another mesh's triangles (through the transform), tinted by the current colour.
  void Append(const Mesh& mesh);

  std::size_t VertexCount() const { return vertices_.size(); }
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  Vec3 Apply(const Vec3& p) const { return Vec3(transform_ * Vec4(p, 1.0f)); }
  void Face(const std::vector<Vec3>& worldPoints);  // already transformed, already oriented

  Color color_ = Color::White();
  Mat4 transform_{1.0f};
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
