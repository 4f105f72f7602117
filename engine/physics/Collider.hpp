#pragma once
// Base of the collider behaviours (box, sphere, capsule). A collider takes part in physics while it
// is active and enabled; it follows its object's world position, rotation and scale. `Center` is
// in the object's local space (scaled with it). A trigger reports overlaps instead of colliding.
// The first non-trigger collider on an object with a Rigidbody is that body's shape; every other
// collider (children of a body, triggers) moves with its transform and reports the body as its
// AttachedRigidbody.
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T> class TypeBuilder;
namespace detail {
struct ColliderRec;
}

class Collider : public Behaviour {
 public:
  enum class Kind { Box, Sphere, Capsule };

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec3 Center() const { return center_; }
  void SetCenter(const Vec3& center);
  virtual Kind GetKind() const = 0;

  static void Describe(TypeBuilder<Collider>& type);  // "center", "isTrigger"

  // The rigid body this collider moves with: one on its object or a parent, else nullptr.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this after changing a dimension.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vec3 center_{0.0f};
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;  // set while registered
  detail::ColliderRec* rec_ = nullptr;
};

}  // namespace engine
