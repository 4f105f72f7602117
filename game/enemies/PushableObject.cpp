/*
 * Keeps one freeze amount between 0 and 1 and shows it as the scale of the ice shells. Freeze
 * raises it and announces the frozen state once; Hit ends the prop by swapping it for its pieces.
 * Both do nothing while the prop is disabled, which is how Awake leaves it. Awake also gathers the
 * shells that SetIceScales and Freeze go through, so it has to run before them.
 */
#include "game/enemies/PushableObject.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Scene.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/ActiveDescendants.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/ParticleManager.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(PushableObject);

void PushableObject::Describe(engine::TypeBuilder<PushableObject>& type) {
  type.Inherit<IHittable>()
      .Field("bodyParticle", &PushableObject::bodyParticle)
      .Field("freezingDuration", &PushableObject::freezingDuration);
}

void PushableObject::Installer(ShopManager* shopManager, ParticleManager* particleManager) {
  IHittable::Installer(shopManager);
  _particleManager = particleManager;
}

void PushableObject::Awake() {
  for (BodyIce* ice : ActiveDescendants::Of<BodyIce>(GetGameObject())) _ices.emplace_back(ice);
  _rigidbody = GetComponent<engine::Rigidbody>();
  _collider = GetComponent<engine::Collider>();
  _freezeAmount = 0;
  _freezedBodyPart = false;
  _enabled = false;
}

void PushableObject::Start() { SetIceScales(); }

void PushableObject::SetIceScales() {
  for (const auto& ice : _ices)
    if (ice) ice->SetScale(_freezeAmount * kIceGrowth);
}

void PushableObject::Freeze() {
  if (!_enabled) return;
  // A zero duration freezes at the first touch rather than dividing by zero.
  const float step = freezingDuration > 0 ? GetTime().DeltaTime() / freezingDuration : MAXFREEZEAMOUNT;
  // With a duration of 0.5 s and frames of 0.02 s each call adds 0.04, so 0.8 is reached after
  // about 20 calls.
  _freezeAmount = std::min(_freezeAmount + step, MAXFREEZEAMOUNT);
  SetIceScales();
  // The flag keeps the event and the snowflakes to a single run, while the shells go on growing up
  // to 1.
  if (_freezeAmount >= kFreezedAt && !_freezedBodyPart) {
    _freezedBodyPart = true;
    PushableFreezed.Invoke();
    if (ParticleManager* particles = _particleManager.Get())
      for (const auto& ice : _ices)
        if (ice) particles->PlayParticle(ParticleType::SnowFlake, ice->GetTransform().Position());
  }
}

void PushableObject::Hit(const engine::Vec3& hitPoint) {
  if (!_enabled) return;
  if (ParticleManager* particles = _particleManager.Get())
    particles->PlayParticle(ParticleType::DestroyedIce, GetTransform().Position());
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
  if (BodyParticle* pieces = bodyParticle.Get()) {
    // The pieces sit under the prop, so they must be detached before it is deactivated below, or
    // they would go inactive with it.
    pieces->GetTransform().SetParent(nullptr, true);
    pieces->GetGameObject().SetActive(true);
    pieces->Play(hitPoint);
  }
  GetGameObject().SetActive(false);
}

}  // namespace coldsnap
