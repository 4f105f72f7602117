#pragma once
// One loose chunk of a shattered body: a rigid body that an explosion throws and fire hits push.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "game/enemies/Damageable.hpp"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace coldsnap {

class BodyPiece : public Damageable {
 public:
  static constexpr float kHitPush = 10;  // m/s
  // Loose pieces are there for the look: they fall asleep once slower than this (0.8 m/s, in J/kg
  // per the rigid body's rule) instead of rocking on for the default's last centimetres per second.
  static constexpr float kSettleEnergy = 0.32f;

  // "_Light" of this piece's ice material instance ("Ice (Instance)"); other materials keep theirs.
  void SetColor(const engine::Color& color);
  // Dynamic with gravity, then an explosion force (as a force, no upward lift).
  void GiveForce(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius);
  void Hit(const engine::Vec3& hitPoint) override;

  void Awake() override;

  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::MeshRenderer> meshRenderer;
};

}  // namespace coldsnap
