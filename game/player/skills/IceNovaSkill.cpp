/*
 * Centres the burst on the player after the shared ice skill start; without a player its pose is
 * left alone.
 */
#include "game/player/skills/IceNovaSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IceNovaSkill);

namespace coldsnap {

void IceNovaSkill::Describe(engine::TypeBuilder<IceNovaSkill>& type) { type.Inherit<IceSkillBase>(); }

void IceNovaSkill::EnableSkill() {
  IceSkillBase::EnableSkill();
  const engine::Transform* player = Player();
  if (!player) return;
  engine::Transform& t = GetTransform();
  t.SetPosition(player->Position());
  const engine::Vec3 e = player->EulerAngles();
  // Pitch is dropped so that looking up or down does not tip the burst.
  t.SetEulerAngles({0, e.y, e.z});
}

}  // namespace coldsnap
