#pragma once
// A simulated body. Dynamic bodies are moved by the world and write their pose back to the object's
// transform after each physics step; kinematic bodies follow the transform and push dynamic ones.
// Setting the transform of a dynamic body teleports it (its velocity is kept). Units: metres,
// seconds, kilograms; angular velocity in radians per second. Forces are applied at the centre of
// mass (the object's origin), so they never spin the body.
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class PhysicsWorld;
template <class T> class TypeBuilder;
namespace detail {
struct BodyRec;
}

enum class ForceMode {
  Force,          // newtons, integrated over the next step (dv = F / m * dt)
  Acceleration,   // m/s², integrated over the next step, whatever the mass
  Impulse,        // newton-seconds, now (dv = J / m)
  VelocityChange  // m/s, now, whatever the mass
};

// Axes the world may not move or turn the body along (bit flags).
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

class Rigidbody : public Behaviour {
 public:
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);  // a body made dynamic starts at rest and falls
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float Mass() const { return mass_; }
  void SetMass(float kilograms);  // clamped to at least 1e-4 kg
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // per second: each step scales velocity by 1 / (1 + drag * dt)
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // The mass-normalised kinetic energy (J/kg) under which a dynamic body starts to fall asleep: it
  // sleeps once it has stayed under it for 0.4 s, and wakes when pushed or struck. Default 0.005,
  // which is 0.1 m/s (and 0.1 rad/s of turning). A body kept only for the look settles sooner with
  // a higher one.
  float SleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float energy);  // clamped to at least 0

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  // Kinematic bodies ignore forces. Each call wakes a sleeping body.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre`: full `force` at the centre falling linearly to none at `radius`
  // (radius 0: full force at any distance); nothing beyond the radius. The push direction is taken
  // from a point `upwardsModifier` metres below the centre, which lifts bodies as blasts do.
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints" (the flags as a number),
  // "sleepThreshold"
  static void Describe(TypeBuilder<Rigidbody>& type);

 private:
  friend class PhysicsWorld;
  void Apply();  // pushes settings to the live body

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float sleepThreshold_ = 0.005f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vec3 velocity_{0.0f};         // kept while there is no live body
  Vec3 angularVelocity_{0.0f};
  PhysicsWorld* world_ = nullptr;
  detail::BodyRec* rec_ = nullptr;
};

}  // namespace engine
