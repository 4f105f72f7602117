/*
 * Turns freeze requests into an amount of frozen seconds, reports the progress through events and
 * sizes the ice shells to match. The beam's way only sets a flag that Update uses up once a frame,
 * while the two immediate freezes change the amount on the spot. All three go through the same
 * sequence: freezing event, new amount, amount event, completion, shell scale. Shattering is
 * separate and happens once, by Explode or Release.
 */
#include "game/enemies/EnemyBodyPart.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/ParticleManager.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(EnemyBodyPart);

void EnemyBodyPart::Describe(engine::TypeBuilder<EnemyBodyPart>& type) {
  type.Inherit<IHittable>().Field("bodyIces", &EnemyBodyPart::bodyIces).Field("bodyPartEnum", &EnemyBodyPart::bodyPartEnum);
}

void EnemyBodyPart::Installer(ShopManager* shopManager, UpgradeManager* upgradeManager, ParticleManager* particleManager) {
  IHittable::Installer(shopManager);
  _upgradeManager = upgradeManager;
  _particleManager = particleManager;
}

void EnemyBodyPart::Awake() {
  CurrentFreezeAmount = 0;
  SetHasCompletelyFreezed(false);
}

void EnemyBodyPart::Start() {
  if (EnemyBase* enemy = GetComponentInParent<EnemyBase>(true)) {
    // The shells need their enemy before SetIceScales below activates and sizes them.
    for (const auto& ice : bodyIces)
      if (ice) ice->Initialize(*enemy);
  }
  SetIceScales(CurrentFreezeAmount);
}

void EnemyBodyPart::Update() {
  if (!_isFreezing) return;
  // Raised before the amount grows, so listeners still read the previous step's percentage.
  BodyPartFreezing.Invoke(*this);
  // One frame of 0.02 s adds 0.02, and 4.99 with a maximum of 5 stops at 5.
  CurrentFreezeAmount = std::min(CurrentFreezeAmount + GetTime().DeltaTime(), MaxFreezeAmount);
  FreezeAmountChanged.Invoke(*this);
  CompleteIfFull();
  SetIceScales(CurrentFreezeAmount);
  // Cleared last, so the part stops freezing unless Freeze is called again before the next Update.
  _isFreezing = false;
}

void EnemyBodyPart::CompleteIfFull() {
  if (CurrentFreezeAmount < MaxFreezeAmount || HasCompletelyFreezed()) return;
  // FreezeImmediatelyBy may overshoot the maximum on purpose; the beam's path clamps it.
  CurrentFreezeAmount = std::max(CurrentFreezeAmount, MaxFreezeAmount);
  // Set before the event, because listeners ask the parts whether they are completely frozen.
  SetHasCompletelyFreezed(true);
  BodyPartFreezed.Invoke(*this);
  PlaySnow();
}

void EnemyBodyPart::FreezeImmediately() {
  BodyPartFreezing.Invoke(*this);
  CurrentFreezeAmount = MaxFreezeAmount;
  FreezeAmountChanged.Invoke(*this);
  CompleteIfFull();
  SetIceScales(CurrentFreezeAmount);
}

void EnemyBodyPart::FreezeImmediatelyBy(float percentage) {
  BodyPartFreezing.Invoke(*this);
  // With a maximum of 5 and 0.4 this adds 2, so 4 becomes 6 and the shells are given a scale of
  // 1.2.
  CurrentFreezeAmount += MaxFreezeAmount * percentage;
  FreezeAmountChanged.Invoke(*this);
  CompleteIfFull();
  SetIceScales(CurrentFreezeAmount);
}

void EnemyBodyPart::SetFreezingDuration(float freezingDuration) {
  MaxFreezeAmount = _upgradeManager ? _upgradeManager->GetFreezeDuration(freezingDuration) : freezingDuration;
}

void EnemyBodyPart::SetIceScales(float amount) {
  for (const auto& ice : bodyIces) {
    if (!ice) continue;
    ice->GetGameObject().SetActive(true);
    // A maximum of 0 would divide by zero; the shells then keep the scale they have.
    if (MaxFreezeAmount > 0) ice->SetScale(amount / MaxFreezeAmount);
  }
}

void EnemyBodyPart::PlaySnow() {
  ParticleManager* particles = _particleManager.Get();
  if (!particles) return;
  for (const auto& ice : bodyIces)
    if (ice) particles->PlayParticle(ParticleType::SnowFlake, ice->GetTransform().Position());
}

void EnemyBodyPart::Hit(const engine::Vec3& hitPoint) {
  if (IsDead) return;
  // Set even when no enemy above takes the hit, so later hits on this part end at once.
  IsDead = true;
  // The nearest enemy above that takes body-part hits: the ground enemy.
  for (const engine::Transform* t = &GetTransform(); t; t = t->Parent()) {
    auto* enemy = t->GetGameObject().GetComponent<EnemyBase>();
    if (enemy && enemy->AcceptsBodyPartHits()) {
      enemy->Hit(hitPoint);
      return;
    }
  }
}

void EnemyBodyPart::Explode(const engine::Vec3& hitPoint) {
  // Shared with Release: shells that were dropped cannot be thrown afterwards, nor the reverse.
  if (IsExploded) return;
  IsExploded = true;
  for (const auto& ice : bodyIces)
    if (ice) ice->Throw(hitPoint);
}

void EnemyBodyPart::Release() {
  if (IsExploded) return;
  IsExploded = true;
  for (const auto& ice : bodyIces)
    if (ice) ice->Release();
}

bool EnemyBodyPart::ContainsBodyIce(const BodyIce& bodyIce) const {
  // The handle takes a non-const reference; it serves only for the comparison and the shell is not
  // changed.
  const engine::Handle<BodyIce> h(const_cast<BodyIce&>(bodyIce));
  return std::find(bodyIces.begin(), bodyIces.end(), h) != bodyIces.end();
}

}  // namespace coldsnap
