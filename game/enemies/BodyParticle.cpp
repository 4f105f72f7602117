/*
 * Collects its active pieces once, on waking, then passes colour and blast on to that list. Play
 * also schedules the removal of the whole object.
 */
#include "game/enemies/BodyParticle.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/Scene.hpp"
#include "game/enemies/ActiveDescendants.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/Debris.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(BodyParticle);

void BodyParticle::Describe(engine::TypeBuilder<BodyParticle>& type) {
  type.Field("explosionForce", &BodyParticle::explosionForce).Field("explosionRadius", &BodyParticle::explosionRadius);
}

void BodyParticle::Awake() {
  // Runs before the pieces wake (a parent's callbacks come first), so headless their bodies never
  // join the world.
  for (BodyPiece* p : ActiveDescendants::Of<BodyPiece>(GetGameObject())) {
    // Kept as handles, so a piece destroyed early is simply skipped by the checks in SetColor and
    // Play.
    _bodyPieces.emplace_back(p);
    debris::Loosen(p->GetGameObject());
  }
}

void BodyParticle::SetColor(const engine::Color& freezeColor) {
  for (const auto& p : _bodyPieces)
    if (p) p->SetColor(freezeColor);
}

void BodyParticle::Play(const engine::Vec3& hitPoint) {
  for (const auto& p : _bodyPieces)
    if (p) p->GiveForce(explosionForce, hitPoint, explosionRadius);
  // The delay counts from this call; a set that is never played is not removed here.
  GetScene().Destroy(GetGameObject(), kLifetimeSeconds);
}

}  // namespace coldsnap
