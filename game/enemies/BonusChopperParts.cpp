/*
 * Passes a hit up to the chopper above it, whose Destruct calls Explode on the chosen look's
 * parts.
 */
#include "game/enemies/BonusChopperParts.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/Debris.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(BonusChopperParts);

void BonusChopperParts::Describe(engine::TypeBuilder<BonusChopperParts>& type) { type.Field("_rbs", &BonusChopperParts::_rbs); }

void BonusChopperParts::Hit(const engine::Vec3& /*hitPoint*/) {
  // The hit point is dropped because the scatter is random, not aimed away from the bullet. With
  // no chopper above, the hit does nothing.
  if (auto* chopper = GetComponentInParent<BonusChopperHandler>(true)) chopper->Destruct();
}

void BonusChopperParts::Explode(float forceAmount) {
  for (const auto& h : _rbs) {
    engine::Rigidbody* rb = h.Get();
    if (!rb) continue;
    debris::Loosen(rb->GetGameObject());  // what falls of a chopper is only for the look
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    // Each axis is drawn separately and the vector is not normalised: at force 400 a piece gets up
    // to 400 m/s per axis, about 693 along a diagonal.
    const engine::Vec3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f));
    rb->AddForce(v * forceAmount, engine::ForceMode::VelocityChange);
  }
}

}  // namespace coldsnap
