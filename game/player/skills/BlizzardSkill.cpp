/*
 * Places the storm ahead of the player once the shared ice skill start has run; without a player
 * it stays where it is.
 */
#include "game/player/skills/BlizzardSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::BlizzardSkill);

namespace coldsnap {

void BlizzardSkill::Describe(engine::TypeBuilder<BlizzardSkill>& type) {
  type.Inherit<IceSkillBase>().Field("_distance", &BlizzardSkill::_distance);
}

void BlizzardSkill::EnableSkill() {
  IceSkillBase::EnableSkill();
  const engine::Transform* player = Player();
  if (!player) return;
  const engine::Vec3 p = player->Position() + PlayerForward() * _distance;
  // Height comes from the player alone, whatever the forward vector's y.
  GetTransform().SetPosition({p.x, player->Position().y, p.z});
}

}  // namespace coldsnap
