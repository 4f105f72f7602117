/*
 * Sets the fire ring on the ground ahead of the player, turned the player's way, and activates it.
 */
#include "game/player/skills/FireNovaSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FireNovaSkill);

namespace coldsnap {

void FireNovaSkill::Describe(engine::TypeBuilder<FireNovaSkill>& type) {
  type.Inherit<FireSkillBase>().Field("_distance", &FireNovaSkill::_distance);
}

void FireNovaSkill::EnableSkill() {
  FireSkillBase::EnableSkill();
  const engine::Transform* player = Player();
  if (!player) return;
  const engine::Vec3 p = player->Position() + PlayerForward() * _distance;
  // The ray starts 2 units above the point and is 10 long, so it finds ground from 2 above to 8
  // below; on a miss the ring stays at the player-based point.
  const auto hit = engine::PhysicsWorld::Of(GetRuntime())
                       .Raycast(p + engine::Vec3(0, 2, 0), engine::Vec3(0, -1, 0), 10, engine::LayerMask::GetMask({"Ground"}));
  engine::Transform& t = GetTransform();
  t.SetPosition(hit ? hit->point : p);
  const engine::Vec3 e = player->EulerAngles();
  t.SetEulerAngles({0, e.y, e.z});
  GetGameObject().SetActive(true);
}

}  // namespace coldsnap
