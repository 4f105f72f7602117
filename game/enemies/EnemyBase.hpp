#pragma once
// An enemy built from body parts. The enemy kinds keep `_enemyBodyPartsList` (the parts not yet
// completely frozen) and aggregate their parts' freeze; this base offers the instant freezes of the
// ice skills and the shattering of the fire skills and hits, and listens to its parts: while the
// enemy is in the hierarchy each part's freeze events reach the kind's hooks once
// (OnBodyPartFreezing, OnBodyPartFreezed, OnBodyPartFreezeAmountChanged).
//
// Virtual operations after IHittable's twelve: FindBodyPartByBodyIce, DestroyEnemy; then the
// three body-part hooks, which do nothing here.
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyFreezeDuration_SO.hpp"
#include "game/enemies/IHittable.hpp"

namespace coldsnap {

class BodyIce;
class EnemyBodyPart;

class EnemyBase : public IHittable {
 public:
  static void Describe(engine::TypeBuilder<EnemyBase>& type);

  void Hit(const engine::Vec3& /*hitPoint*/) override {}
  void Freeze() override {}
  void EnableHittable() override {}
  void DisableHittable() override {}

  // The first body part whose own shells hold `bodyIce`, or nullptr.
  virtual EnemyBodyPart* FindBodyPartByBodyIce(const BodyIce& bodyIce);
  // Base: marks the enemy dead. Kinds guard with IsDead so only the first call counts.
  virtual void DestroyEnemy() { IsDead = true; }

  // Every part not completely frozen, in array order: FreezeImmediately.
  void FreezeAllImmediately();
  // Every part not completely frozen: FreezeImmediatelyBy(percentage) (0.4 adds 40 % of the maximum).
  void FreezeAllImmediatelyBy(float percentage);
  // Every part throws its shells away from the enemy's position; then DestroyEnemy.
  void Explode();
  // A leg: every part releases its shells. The upper body: the head, then the right arm, then the
  // left arm throw theirs from `hitPoint`. Any other part: nothing.
  void ExplodeBodyPart(EnemyBodyPart& bodyPart, const engine::Vec3& hitPoint);

  // Whether body parts under this enemy forward fire hits to it: the ground enemy and the bomb
  // thrower do; the flyer cannot be shattered at all.
  bool AcceptsBodyPartHits() const { return _acceptsBodyPartHits; }

  const std::vector<engine::Handle<EnemyBodyPart>>& EnemyBodyParts() const { return _enemyBodyParts; }
  std::size_t PartsLeftToFreeze() const { return _enemyBodyPartsList.size(); }

  // Every body part completely frozen (true without parts).
  bool AllPartsFrozen() const;
  // 100 once every part is frozen (or without parts), else the mean FreezedPercentage of all parts.
  float AverageFreezedPercentage() const;

  // The first object named `name` under `root`, nearest levels first; nullptr if none.
  static engine::Transform* FindBreadthFirst(engine::Transform& root, std::string_view name);

  // Subscribes to the parts' events (unsubscribes): an enemy hidden and shown again by its stage
  // reacts to each part event once.
  void OnEnable() override { SubscribeToBodyParts(); }
  void OnDisable() override { UnsubscribeFromBodyParts(); }

  // Authored: every body part of the enemy, and the seconds each takes to freeze completely (none:
  // the record's default).
  std::vector<engine::Handle<EnemyBodyPart>> _enemyBodyParts;
  const EnemyFreezeDuration_SO* freezingDuration = nullptr;
  // Per placement (EnemyStartSetup): multiplies those seconds from now on, so the first levels'
  // enemies can freeze sooner than the template's.
  void SetFreezeScale(float scale) {
    freezeScale_ = scale;
    SetFreezingDuration();
  }

 protected:
  // The kinds' reactions to a part's freeze: it grew (Freezing), it changed by any amount, the part
  // froze completely (Freezed).
  virtual void OnBodyPartFreezing(EnemyBodyPart& /*part*/) {}
  virtual void OnBodyPartFreezeAmountChanged(EnemyBodyPart& /*part*/) {}
  virtual void OnBodyPartFreezed(EnemyBodyPart& /*part*/) {}

  // Handlers are tied to this enemy; subscribing twice or unsubscribing when not subscribed does
  // nothing. Subscribing waits for the enemy to be active in the hierarchy.
  void SubscribeToBodyParts();
  void UnsubscribeFromBodyParts();
  // Every part takes `freezingDuration` (or the default) times the freeze scale to freeze:
  // SetPartsFreezingDuration.
  void SetFreezingDuration();
  // The body parts under this enemy that are active below it (a template's inactive looks hold
  // none), as the parts to freeze too.
  void CollectBodyParts();
  // Every part freezes completely in `seconds` (the upgrade manager may change that); the enemy's
  // MaxFreezeAmount is their sum.
  void SetPartsFreezingDuration(float seconds);
  // Drops a part that froze completely; true when it was the last one still to freeze.
  bool RemoveFrozenPart(EnemyBodyPart& part);
  // Requests freeze on the first part, in array order, not yet completely frozen: the freeze of a
  // thrower or a flyer spreads part by part.
  void FreezeNextPart();

  std::vector<engine::Handle<EnemyBodyPart>> _enemyBodyPartsList;  // parts not yet completely frozen
  bool _acceptsBodyPartHits = false;

 private:
  float freezeScale_ = 1;
  bool _subscribedToParts = false;
};

}  // namespace coldsnap
