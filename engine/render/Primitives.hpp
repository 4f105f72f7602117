#pragma once
// The stock low-poly meshes, flat shaded, white, built once and shared.
//   Box       1 m cube centred on the origin
//   Sphere    1 m across
//   Capsule   2 m tall, 0.5 m radius, along Y
//   Cylinder  2 m tall, 0.5 m radius, along Y
//   Cone      1 m tall (base at y = -0.5, tip at +0.5), 0.5 m base radius
//   Plane     10 m x 10 m in XZ, facing +Y
#include <memory>

#include "engine/render/Mesh.hpp"

namespace engine {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Sphere();
  static std::shared_ptr<Mesh> Capsule();
  static std::shared_ptr<Mesh> Cylinder();
  static std::shared_ptr<Mesh> Cone();
  static std::shared_ptr<Mesh> Plane();
  // Uncached variants with a chosen tessellation.
  static std::shared_ptr<Mesh> MakeSphere(int segments, int rings);
  static std::shared_ptr<Mesh> MakeCylinder(int segments);
};

}  // namespace engine
