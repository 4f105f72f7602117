#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule along a local axis (`Direction` 0 = X, 1 = Y, 2 = Z). `Height` is the full length
// including both caps; a height below twice the radius gives a sphere. Scale: the height follows
// the axis' scale, the radius the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  Kind GetKind() const override { return Kind::Capsule; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);  // clamped to 0..2
  static void Describe(TypeBuilder<CapsuleCollider>& type);  // + "radius", "height", "direction"

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
