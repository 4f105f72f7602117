/*
 * Moves the bomb by hand along an arc until Kill gives it over to physics. Move fixes the
 * direction, flight time and starting height, and Update turns these into a pose each frame.
 * Freeze raises the freeze amount, and both it and the time-out set by Move end in Kill, which
 * runs its steps once. The colliders follow a separate timer started in Awake.
 */
#include "game/enemies/RangedProjectile.hpp"

#include <algorithm>

#include "engine/anim/AnimFieldCodecs.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::RangedProjectile);

namespace coldsnap {

void RangedProjectile::Describe(engine::TypeBuilder<RangedProjectile>& type) {
  type.Inherit<IHittable>()
      .Field("randomForceAtFreezed", &RangedProjectile::randomForceAtFreezed)
      .Field("freezingDuration", &RangedProjectile::freezingDuration)
      .Field("bulletSpeed", &RangedProjectile::bulletSpeed)
      .Field("rotationSpeed", &RangedProjectile::rotationSpeed)
      .Field("movementCurve", &RangedProjectile::movementCurve)
      .Field("movementCurveMultiplier", &RangedProjectile::movementCurveMultiplier)
      .Field("vfxOnBomb", &RangedProjectile::vfxOnBomb)
      .Field("fizzSound", &RangedProjectile::fizzSound);
}

void RangedProjectile::Installer(ShopManager* shopManager, LevelManager* levelManager, ParticleManager* particleManager) {
  IHittable::Installer(shopManager);
  _levelManager = engine::Handle<LevelManager>(levelManager);
  _particleManager = engine::Handle<ParticleManager>(particleManager);
}

void RangedProjectile::Awake() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  // Off until armed (a template cannot author a disabled behaviour).
  for (engine::Collider* c : GetGameObject().GetComponents<engine::Collider>()) {
    // Kept so that Arm switches on the same colliders that are switched off here.
    _colliders.emplace_back(c);
    c->SetEnabled(false);
  }
  _freezeAmount = 0;
  _currentFlyTime = 0;
  _randomRotation = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
  _initialPosY = GetTransform().Position().y;
  // Counted from waking, not from Move. Arm does not look at IsDead, so a bomb killed within the
  // first second still gets its colliders.
  Invoke(kArmAfter, [this] { Arm(); });
}

void RangedProjectile::Start() {
  IHittable::Start();
  SetIceScales();
}

void RangedProjectile::Arm() {
  _armed = true;
  for (const auto& c : _colliders)
    if (c) c->SetEnabled(true);
}

void RangedProjectile::SetIceScales() {
  for (const auto& ice : BodyIces())
    if (ice) ice->SetScale(_freezeAmount * kIceGrowth);
}

void RangedProjectile::Move(const engine::Vec3& finalPosition) {
  if (_freezedBodyPart) return;
  const engine::Vec3 from = GetTransform().Position();
  _direction = engine::SafeNormalize(finalPosition - from);
  // A target 10 m away at 2 m/s gives 5 s, and so a time-out 8 s after launch. A speed of zero
  // gives a flight time of 0, which Update treats as a flight already over.
  _flyTime = bulletSpeed > 0 ? engine::Distance(finalPosition, from) / bulletSpeed : 0;
  _initialPosY = from.y;
  _currentFlyTime = 0;
  _moving = true;
  Invoke(_flyTime + kTimeOutAfter, [this] {
    if (!IsDead) Kill();
  });
}

void RangedProjectile::Update() {
  if (_freezedBodyPart || !_moving) return;
  const float dt = GetTime().DeltaTime();
  engine::Transform& t = GetTransform();
  // The random axis can come out almost zero, and such a vector cannot be normalised.
  if (glm::length(_randomRotation) > engine::kEpsilon)
    t.SetRotation(t.Rotation() * engine::AngleAxis(rotationSpeed * dt, glm::normalize(_randomRotation)));
  // During the planned flight the height from this step is overwritten below, so the direction's
  // vertical part counts only once that flight is over.
  engine::Vec3 p = t.Position() + _direction * bulletSpeed * dt;
  // The zero test comes first and guards the division. With a multiplier of 10, the fall adds 5
  // m/s downwards.
  if (_flyTime <= 0 || _currentFlyTime / _flyTime > 1) {
    // The planned flight is over: a steady fall along the way it was going.
    p.y -= movementCurveMultiplier * 0.5f * dt;
  } else {
    // Height is measured from the launch point: starting at 2 with a curve value of 0.3 and a
    // multiplier of 10, the bomb is at 5. Time advances afterwards, so the first frame reads the
    // curve at 0.
    p.y = _initialPosY + movementCurveMultiplier * movementCurve.Evaluate(_currentFlyTime / _flyTime);
    _currentFlyTime += dt;
  }
  t.SetPosition(p);
}

void RangedProjectile::Freeze() {
  // A zero duration freezes at the first touch rather than dividing by zero.
  const float step = freezingDuration > 0 ? GetTime().DeltaTime() / freezingDuration : MAXFREEZEAMOUNT;
  _freezeAmount = std::min(_freezeAmount + step, MAXFREEZEAMOUNT);
  SetIceScales();
  // A kinematic body is left alone, so the jolt waits until Kill has made it dynamic. The call
  // that reaches 0.8 therefore gives none to a flying bomb, but later calls do.
  if (engine::Rigidbody* rb = _rigidbody.Get(); rb && !rb->IsKinematic()) {
    // One number serves all three axes, so the jolt runs along a single diagonal: 0.5 with a force
    // of 1 gives (0.5, 0.5, 0.5).
    const float r = engine::Random::Range(-1.0f, 1.0f);
    rb->AddForce(engine::Vec3(r) * randomForceAtFreezed, engine::ForceMode::VelocityChange);
  }
  if (_freezeAmount >= kKilledAt && !_freezedBodyPart) Kill();
}

void RangedProjectile::Kill() {
  if (IsDead) return;  // frozen and timed out are one and the same end
  // The state is set before the managers are told, so they see a dead, fully frozen bomb and a
  // repeated Kill returns at once.
  _freezedBodyPart = true;
  IsDead = true;
  SetHasCompletelyFreezed(true);
  // Update stops writing the position, which would otherwise work against the physics started
  // below.
  _moving = false;
  if (engine::Rigidbody* rb = _rigidbody.Get()) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  if (engine::ParticleSystem* fuse = vfxOnBomb.Get()) fuse->Stop();
  if (engine::AudioSource* fizz = fizzSound.Get()) fizz->Stop();
  if (ParticleManager* particles = _particleManager.Get())
    for (const auto& ice : BodyIces())
      if (ice) particles->PlayParticle(ParticleType::SnowFlake, ice->GetTransform().Position());
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyFreezed(*this);
  engine::Haptics::MediumImpact();
  // A dropped bomb lies on the roof a while, then goes.
  GetScene().Destroy(GetGameObject(), 6);
}

void RangedProjectile::OnTriggerEnter(engine::Collider& other) {
  // A killed bomb lying about no longer harms the player.
  if (IsDead || other.GetGameObject().Tag() != "Player") return;
  // The handler is looked for up the hierarchy, since the touched collider may belong to a child
  // of the player.
  if (PlayerHandler* player = other.GetGameObject().GetComponentInParent<PlayerHandler>(true)) player->Die();
}

}  // namespace coldsnap
