/*
 * Takes an ice shell from a scaled attachment to a loose body. IsDead separates the two states and
 * decides whether Hit reaches the enemy or only moves the shell. Throw and Release both set it and
 * call MakeDynamic, so whichever comes second does nothing.
 */
#include "game/enemies/BodyIce.hpp"

#include <exception>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/BodyPiece.hpp"
#include "game/enemies/Debris.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(BodyIce);

void BodyIce::Describe(engine::TypeBuilder<BodyIce>& type) { type.Field("_throwForceAmount", &BodyIce::_throwForceAmount); }

void BodyIce::Awake() {
  // Has to be read before the first SetScale; later it would take a part-grown shell for the full
  // size.
  _finalScale = GetTransform().LocalScale();
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
}

void BodyIce::Installer(LevelManager* levelManager) { _levelManager = levelManager; }

void BodyIce::Initialize(EnemyBase& enemyBase) {
  _enemy = enemyBase;
  _rigidbody = GetComponent<engine::Rigidbody>();
}

void BodyIce::SetScale(float amount) {
  // A visual step: whatever goes wrong here must not stop the freeze that asked for it.
  try {
    // A final scale of (2, 2, 2) at amount 0.25 gives (0.5, 0.5, 0.5).
    const engine::Vec3 target = _finalScale * amount;
    GetTransform().SetLocalScale(glm::length(target) <= 0 ? engine::Vec3(0.0f) : target);
  } catch (const std::exception& e) {
    engine::Log::Warningf("BodyIce => scaling shell \"{}\" failed: {}", Name(), e.what());
  }
}

void BodyIce::Hit(const engine::Vec3& hitPoint) {
  if (!IsDead) {
    if (EnemyBase* enemy = _enemy.Get()) enemy->Hit(hitPoint);
    return;
  }
  Push(hitPoint);
}

void BodyIce::Throw(const engine::Vec3& hitPoint) {
  if (IsDead) return;
  // Set before DestroyEnemy, so that a call back into Throw or Release from there returns at once.
  IsDead = true;
  if (EnemyBase* enemy = _enemy.Get()) enemy->DestroyEnemy();
  // Comes before the push because a kinematic body does not respond to forces.
  MakeDynamic();
  Push(hitPoint);
}

void BodyIce::Release() {
  if (IsDead) return;
  IsDead = true;
  MakeDynamic();
}

void BodyIce::MakeDynamic() {
  debris::Loosen(GetGameObject());  // loose, it is only for the look, as a piece is
  engine::Rigidbody* rb = _rigidbody.Get();
  if (!rb) return;
  rb->SetIsKinematic(false);
  rb->SetUseGravity(true);
  rb->SetConstraints(engine::RigidbodyConstraints::None);
  rb->SetSleepThreshold(BodyPiece::kSettleEnergy);
}

void BodyIce::Push(const engine::Vec3& hitPoint) {
  engine::Rigidbody* rb = _rigidbody.Get();
  if (!rb) return;
  // The direction has unit length, so how far the hit point lies from the shell does not change
  // the speed given.
  rb->AddForce(engine::SafeNormalize(GetTransform().Position() - hitPoint) * _throwForceAmount,
               engine::ForceMode::VelocityChange);
}

}  // namespace coldsnap
