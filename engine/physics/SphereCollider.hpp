#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere of `Radius` metres before scale; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  Kind GetKind() const override { return Kind::Sphere; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  static void Describe(TypeBuilder<SphereCollider>& type);  // + "radius"

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
