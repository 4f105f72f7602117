#pragma once
// One ice shell over a body part. While attached it is kinematic and scales with the part's freeze
// (its authored local scale is the scale at full freeze); thrown or released it becomes a loose
// body for the look only (debris).
//
// Needs a MeshRenderer (ice material with the "_Light" colour) and a Rigidbody on its object.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "game/enemies/Damageable.hpp"

namespace engine {
class Rigidbody;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class EnemyBase;
class LevelManager;

class BodyIce : public Damageable {
 public:
  static void Describe(engine::TypeBuilder<BodyIce>& type);
  void Installer(LevelManager* levelManager);

  // Stores the enemy and finds the shell's rigid body.
  void Initialize(EnemyBase& enemyBase);
  // Local scale = final scale × amount (zero when that is not positive in length).
  void SetScale(float amount);
  // Attached: the enemy takes the hit. Loose: a push of _throwForceAmount away from the hit point.
  void Hit(const engine::Vec3& hitPoint) override;
  // Comes loose (once), destroys the enemy and flies away from the hit point.
  void Throw(const engine::Vec3& hitPoint);
  // Comes loose (once) and falls, with no push.
  void Release();
  void Dead() { IsDead = true; }

  EnemyBase* GetEnemy() const { return _enemy.Get(); }
  const engine::Vec3& FinalScale() const { return _finalScale; }

  void Awake() override;

  bool IsDead = false;  // loose from the enemy
  float _throwForceAmount = 10;  // m/s given when thrown or struck while loose

 private:
  void MakeDynamic();
  void Push(const engine::Vec3& hitPoint);

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Vec3 _finalScale{1.0f};
  engine::Handle<EnemyBase> _enemy;
  engine::Handle<LevelManager> _levelManager;
};

}  // namespace coldsnap
