#include "game/enemies/EnemyBase.hpp"

#include "engine/assets/Reflect.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBodyPart.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(EnemyBase);

void EnemyBase::Describe(engine::TypeBuilder<EnemyBase>& type) {
  type.Inherit<IHittable>().Field("_enemyBodyParts", &EnemyBase::_enemyBodyParts);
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
  DestroyEnemy();
}

void EnemyBase::ExplodeBodyPart(EnemyBodyPart& bodyPart, const engine::Vec3& hitPoint) {
  const BodyPartEnum which = bodyPart.BodyPartEnum();
  if (which == BodyPartEnum::Right_Leg || which == BodyPartEnum::Left_Leg) {
    for (const auto& part : _enemyBodyParts)
      if (part) part->Release();
    return;
  }
  if (which != BodyPartEnum::Upper_Body) return;
  for (BodyPartEnum wanted : {BodyPartEnum::Head, BodyPartEnum::Right_Arm, BodyPartEnum::Left_Arm}) {
    for (const auto& part : _enemyBodyParts) {
      if (part && part->BodyPartEnum() == wanted) {
        part->Explode(hitPoint);
        break;
      }
    }
  }
}

}  // namespace coldsnap
