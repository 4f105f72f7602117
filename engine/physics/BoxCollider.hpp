#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// An oriented box; `Size` is the full edge length along each local axis, in metres before scale.
class BoxCollider : public Collider {
 public:
  Kind GetKind() const override { return Kind::Box; }
  Vec3 Size() const { return size_; }
  void SetSize(const Vec3& size);
  static void Describe(TypeBuilder<BoxCollider>& type);  // + "size"

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
