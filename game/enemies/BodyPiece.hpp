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
