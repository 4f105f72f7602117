/*
 * Turns profiles of (radius, height) points into solids through MeshBuilder::Revolve, and hands
 * the box and plane to the builder directly. The getters without parameters keep their result in a
 * function-local static, so the first call builds the mesh and later calls return the same one. A
 * change made through one returned pointer therefore shows for every holder.
 */
#include "engine/render/Primitives.hpp"

#include <cmath>
#include <vector>

#include "engine/render/MeshBuilder.hpp"

namespace engine {

namespace {
// Returns steps + 1 points, both ends included, so steps must be at least 1. From -90 to 90 in 8
// steps gives 9 points, 22.5 degrees apart.
std::vector<Vec2> Arc(float radius, float y0, float fromDeg, float toDeg, int steps) {
  std::vector<Vec2> p;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    // In float, cos(90 degrees) is a tiny nonzero value; snapping it puts the poles exactly on the
    // axis.
    p.emplace_back(std::fabs(std::cos(a)) < 1e-6f ? 0.0f : radius * std::cos(a), y0 + radius * std::sin(a));
  }
  return p;
}
}  // namespace

std::shared_ptr<Mesh> Primitives::MakeSphere(int segments, int rings) {
  MeshBuilder b;
  b.Revolve(Arc(0.5f, 0, -90, 90, rings), segments);
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::MakeCylinder(int segments) {
  MeshBuilder b;
  b.Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Box() {
  static const auto mesh = [] {
    MeshBuilder b;
    b.Box(Vec3(0.0f), Vec3(1.0f));
    return b.Build("Cube");
  }();
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Sphere() {
  static const auto mesh = MakeSphere(14, 8);
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Capsule() {
  static const auto mesh = [] {
    std::vector<Vec2> p = Arc(0.5f, -0.5f, -90, 0, 4);
    const auto top = Arc(0.5f, 0.5f, 0, 90, 4);
    // The lower arc ends at (0.5, -0.5) and the upper starts at (0.5, 0.5); joining them forms the
    // straight wall.
    p.insert(p.end(), top.begin(), top.end());
    MeshBuilder b;
    b.Revolve(p, 12);
    return b.Build("Capsule");
  }();
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder() {
  static const auto mesh = MakeCylinder(12);
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Cone() {
  static const auto mesh = [] {
    MeshBuilder b;
    b.Revolve({{0.5f, -0.5f}, {0.0f, 0.5f}}, 12);
    return b.Build("Cone");
  }();
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Plane() {
  static const auto mesh = [] {
    MeshBuilder b;
    b.Polygon({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, axis::kUp);
    return b.Build("Plane");
  }();
  return mesh;
}

}  // namespace engine
