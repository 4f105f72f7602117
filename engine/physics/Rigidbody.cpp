/*
 * Keeps a rigid body's settings and passes them to the physics world. Setters store the value
 * first, so it holds without a world, and then, if world_ is set, Apply reports the body as
 * changed. Velocities go to the world directly and are read back from it while there is one.
 * Forces and torques are not stored: without a world, or on a kinematic body, they are dropped.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(Rigidbody);

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("sleepThreshold", &Rigidbody::sleepThreshold_);
}

void Rigidbody::Apply() {
  if (world_) world_->BodyChanged(*this);
}

// Turning dynamic clears the stored velocities before Apply; the early return keeps a repeated
// call from clearing them.
void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!kinematic) velocity_ = angularVelocity_ = Vec3(0.0f);
  Apply();
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Apply();
}
void Rigidbody::SetMass(float kilograms) {
  // Zero or negative mass becomes 0.0001 kg, so mass stays above zero.
  mass_ = std::max(kilograms, 1e-4f);
  Apply();
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Apply();
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Apply();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Apply();
}
void Rigidbody::SetSleepThreshold(float energy) {
  sleepThreshold_ = energy > 0 ? energy : 0.0f;  // NaN too
  Apply();
}

Vec3 Rigidbody::Velocity() const { return world_ ? world_->BodyVelocity(*this, false) : velocity_; }
Vec3 Rigidbody::AngularVelocity() const { return world_ ? world_->BodyVelocity(*this, true) : angularVelocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  if (world_) world_->SetBodyVelocity(*this, &v, nullptr);
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (world_) world_->SetBodyVelocity(*this, nullptr, &w);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (world_ && !isKinematic_) world_->ForceBody(*this, force, static_cast<int>(mode), false);
}
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (world_ && !isKinematic_) world_->ForceBody(*this, torque, static_cast<int>(mode), true);
}

// Falloff uses the distance to the real centre, while the direction starts upwardsModifier below
// it. With force 100, radius 10, modifier 3 and a body 4 m to the side, falloff is 0.6 and
// direction (0.8, 0.6, 0), giving (48, 36, 0).
void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 position = GetTransform().Position();
  const float distance = glm::length(position - centre);
  // A radius of zero or less means no limit and full force at any distance.
  if (radius > 0 && distance > radius) return;
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const Vec3 from = centre - Vec3(0, upwardsModifier, 0);
  Vec3 dir = position - from;
  const float len = glm::length(dir);
  // A body at the lowered origin has no direction to normalise, so it is pushed straight up.
  dir = len > kEpsilon ? dir / len : axis::kUp;
  AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return world_ && world_->BodySleeping(*this); }
void Rigidbody::Sleep() {
  if (world_) world_->SleepBody(*this, true);
}
void Rigidbody::WakeUp() {
  if (world_) world_->SleepBody(*this, false);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetRuntime()).AddBody(*this); }
void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
