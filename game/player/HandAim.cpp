/*
 * Casts one ray from the aim pivot and turns a hand's pivot towards the point it hits.
 */
#include "game/player/HandAim.hpp"

#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace coldsnap {

bool HandAim::AimPivotAt(engine::Transform& pivot, const engine::Transform& aimPivot) {
  const engine::LayerMask mask = engine::LayerMask::GetMask({"HandsRayCollider"});
  // On a level unit forward the dip tilts the ray down by about 11 degrees.
  engine::Vec3 direction = aimPivot.Forward() - engine::Vec3(0.0f, kDip, 0.0f);
  if (glm::length(direction) < engine::kEpsilon) return false;
  direction = glm::normalize(direction);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(aimPivot.GetGameObject().GetScene().GetRuntime());
  const auto hit = world.Raycast(aimPivot.Position(), direction, kRayLength, mask, engine::QueryTriggers::Collide);
  if (!hit) return false;
  // Measured from the hand's own pivot, so hands at different positions converge on the same
  // point.
  const engine::Vec3 towards = hit->point - pivot.Position();
  if (glm::length(towards) < engine::kEpsilon) return false;
  pivot.SetRotation(engine::LookRotation(glm::normalize(towards)));
  return true;
}

}  // namespace coldsnap
