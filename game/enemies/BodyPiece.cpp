/*
 * Tints a shattered chunk and sets it moving. Awake looks up the body and the renderer, and a call
 * that finds the one it needs missing does nothing.
 */
#include "game/enemies/BodyPiece.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(BodyPiece);

void BodyPiece::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
}

void BodyPiece::SetColor(const engine::Color& color) {
  engine::MeshRenderer* r = meshRenderer.Get();
  if (!r || !r->SharedMaterial()) return;
  const std::string& name = r->SharedMaterial()->Name();
  // Tested on the shared material, so a piece of another material returns before GetMaterial is
  // asked for an instance.
  if (name != "Ice" && name != "Ice (Instance)") return;
  engine::Material& m = r->GetMaterial();
  if (m.Name() == "Ice (Instance)") m.SetColor("_Light", color);
}

void BodyPiece::GiveForce(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) {
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  body->SetSleepThreshold(kSettleEnergy);
  // Freed before the force is added, or the blast would not move it.
  if (body->IsKinematic()) body->SetIsKinematic(false);
  if (!body->UseGravity()) body->SetUseGravity(true);
  body->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, 0, engine::ForceMode::Force);
}

void BodyPiece::Hit(const engine::Vec3& hitPoint) {
  // Leaves the kinematic flag alone, so a piece that GiveForce has not yet freed may stay put.
  if (engine::Rigidbody* body = rb.Get())
    body->AddForce(engine::SafeNormalize(GetTransform().Position() - hitPoint) * kHitPush, engine::ForceMode::VelocityChange);
}

}  // namespace coldsnap
