/*
 * Ties a collider's enabled state to its registration in the physics world, and forwards shape and
 * trigger changes while registered.
 */
#include "engine/physics/Collider.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& type) {
  type.Field("center", &Collider::center_).Field("isTrigger", &Collider::isTrigger_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a world the edit only changes the stored fields.
  if (world_) world_->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Climbs from the collider's own object, so the nearest active and enabled body wins and a
  // disabled one is passed over.
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    for (const auto& b : t->GetGameObject().Behaviours())
      if (auto* rb = dynamic_cast<Rigidbody*>(b.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(GetRuntime()).AddCollider(*this); }
void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
