/*
 * Gives the enemy kinds their shared handling of body parts: finding them, listening to them,
 * freezing or shattering them together and summing up their freeze. `_enemyBodyParts` holds the
 * whole set, while `_enemyBodyPartsList` starts as its copy and shrinks as parts freeze.
 * CollectBodyParts has to run before the durations are set and before subscribing, since both walk
 * the full set. Handles are checked before use because a part's object may be gone.
 */
#include "game/enemies/EnemyBase.hpp"

#include <algorithm>
#include <deque>

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBodyPart.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(EnemyBase);

void EnemyBase::Describe(engine::TypeBuilder<EnemyBase>& type) {
  type.Inherit<IHittable>()
      .Field("_enemyBodyParts", &EnemyBase::_enemyBodyParts)
      .Field("freezingDuration", &EnemyBase::freezingDuration);
}

void EnemyBase::SubscribeToBodyParts() {
  // An inactive enemy leaves the flag false, so the subscription is made by the next OnEnable
  // instead of being lost.
  if (_subscribedToParts || !GetGameObject().ActiveInHierarchy()) return;
  _subscribedToParts = true;
  for (const auto& h : _enemyBodyParts) {
    EnemyBodyPart* part = h.Get();
    if (!part) continue;
    part->BodyPartFreezed.Subscribe(*this, [this](EnemyBodyPart& p) { OnBodyPartFreezed(p); });
    part->BodyPartFreezing.Subscribe(*this, [this](EnemyBodyPart& p) { OnBodyPartFreezing(p); });
    part->FreezeAmountChanged.Subscribe(*this, [this](EnemyBodyPart& p) { OnBodyPartFreezeAmountChanged(p); });
  }
}

void EnemyBase::UnsubscribeFromBodyParts() {
  if (!_subscribedToParts) return;
  _subscribedToParts = false;
  // Walks the list as it is now: replacing `_enemyBodyParts` while subscribed would leave the old
  // parts still calling this enemy, so unsubscribe first.
  for (const auto& h : _enemyBodyParts) {
    EnemyBodyPart* part = h.Get();
    if (!part) continue;
    part->BodyPartFreezed.UnsubscribeAll(*this);
    part->BodyPartFreezing.UnsubscribeAll(*this);
    part->FreezeAmountChanged.UnsubscribeAll(*this);
  }
}

void EnemyBase::SetFreezingDuration() {
  // Without an asset a default-built record supplies the 5 seconds; a scale of 0.5 then makes it
  // 2.5 per part.
  SetPartsFreezingDuration((freezingDuration ? freezingDuration->value : EnemyFreezeDuration_SO{}.value) * freezeScale_);
}

EnemyBodyPart* EnemyBase::FindBodyPartByBodyIce(const BodyIce& bodyIce) {
  for (const auto& part : _enemyBodyParts)
    if (part && part->ContainsBodyIce(bodyIce)) return part.Get();
  return nullptr;
}

void EnemyBase::FreezeAllImmediately() {
  for (const auto& part : _enemyBodyParts)
    if (part && !part->HasCompletelyFreezed()) part->FreezeImmediately();
}

void EnemyBase::FreezeAllImmediatelyBy(float percentage) {
  for (const auto& part : _enemyBodyParts)
    if (part && !part->HasCompletelyFreezed()) part->FreezeImmediatelyBy(percentage);
}

void EnemyBase::Explode() {
  const engine::Vec3 centre = GetTransform().Position();
  for (const auto& part : _enemyBodyParts)
    if (part) part->Explode(centre);
  // Virtual, so the kind's own clean-up and reporting run, after the shells have been thrown.
  DestroyEnemy();
}

void EnemyBase::ExplodeBodyPart(EnemyBodyPart& bodyPart, const engine::Vec3& hitPoint) {
  const BodyPartEnum which = bodyPart.BodyPartEnum();
  if (which == BodyPartEnum::Right_Leg || which == BodyPartEnum::Left_Leg) {
    // A broken leg brings the whole body down, so the shells drop without a push.
    for (const auto& part : _enemyBodyParts)
      if (part) part->Release();
    return;
  }
  if (which != BodyPartEnum::Upper_Body) return;
  for (BodyPartEnum wanted : {BodyPartEnum::Head, BodyPartEnum::Right_Arm, BodyPartEnum::Left_Arm}) {
    // Takes the first live part of the wanted kind; a missing kind is skipped and the next one
    // still flies.
    for (const auto& part : _enemyBodyParts) {
      if (part && part->BodyPartEnum() == wanted) {
        part->Explode(hitPoint);
        break;
      }
    }
  }
}

namespace {
// Whether `t` and every object between it and `root` are active themselves. While a stage's Awake
// initialises its enemies, their objects are not yet marked active in the hierarchy.
bool ActiveBelow(const engine::Transform& root, const engine::Transform& t) {
  // Stops short of `root`, so the enemy's own active state does not matter here.
  for (const engine::Transform* p = &t; p && p != &root; p = p->Parent())
    if (!p->GetGameObject().ActiveSelf()) return false;
  return true;
}
}  // namespace

engine::Transform* EnemyBase::FindBreadthFirst(engine::Transform& root, std::string_view name) {
  std::deque<engine::Transform*> open{&root};
  while (!open.empty()) {
    engine::Transform* t = open.front();
    open.pop_front();
    if (t->GetGameObject().Name() == name) return t;
    // Children join the back of the queue, so a whole level is tested before the next; `root`
    // itself is tested first.
    for (engine::Transform* c : t->Children()) open.push_back(c);
  }
  return nullptr;
}

void EnemyBase::CollectBodyParts() {
  _enemyBodyParts.clear();
  for (EnemyBodyPart* p : GetGameObject().GetComponentsInChildren<EnemyBodyPart>(true))
    if (ActiveBelow(GetTransform(), p->GetTransform())) _enemyBodyParts.emplace_back(p);
  _enemyBodyPartsList = _enemyBodyParts;
}

void EnemyBase::SetPartsFreezingDuration(float seconds) {
  for (const auto& part : _enemyBodyParts)
    if (part) part->SetFreezingDuration(seconds);
  // Five seconds and six parts give 30. Empty handles count too, as they do in the average.
  MaxFreezeAmount = seconds * static_cast<float>(_enemyBodyParts.size());
}

bool EnemyBase::AllPartsFrozen() const {
  // A part whose object is gone counts as frozen, otherwise the enemy could never be completed.
  return std::all_of(_enemyBodyParts.begin(), _enemyBodyParts.end(),
                     [](const engine::Handle<EnemyBodyPart>& p) { return !p || p->HasCompletelyFreezed(); });
}

float EnemyBase::AverageFreezedPercentage() const {
  // Returning early also avoids dividing by zero when there are no parts.
  if (_enemyBodyPartsList.empty() || _enemyBodyParts.empty()) return 100;
  float sum = 0;
  for (const auto& p : _enemyBodyParts)
    if (p) sum += p->FreezedPercentage();
  // Parts at 100, 50, 0 and 0 average 37.5.
  return sum / static_cast<float>(_enemyBodyParts.size());
}

bool EnemyBase::RemoveFrozenPart(EnemyBodyPart& part) {
  const engine::Handle<EnemyBodyPart> h(part);
  auto it = std::find(_enemyBodyPartsList.begin(), _enemyBodyPartsList.end(), h);
  // A part already dropped answers false, so the last part is reported once.
  if (it == _enemyBodyPartsList.end()) return false;
  _enemyBodyPartsList.erase(it);
  return _enemyBodyPartsList.empty();
}

void EnemyBase::FreezeNextPart() {
  for (const auto& p : _enemyBodyParts)
    if (p && !p->HasCompletelyFreezed()) {
      p->Freeze();
      // One part per call; the next part gets its turn only after this one is completely frozen.
      return;
    }
}

}  // namespace coldsnap
