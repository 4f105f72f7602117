/*
 * Puts the hand above a point ahead of the player and tweens it down through the player's height,
 * keeping both ends for the accessors. Without a player neither point is updated.
 */
#include "game/player/skills/IceHandSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IceHandSkill);

namespace coldsnap {

void IceHandSkill::Describe(engine::TypeBuilder<IceHandSkill>& type) {
  type.Inherit<IceSkillBase>()
      .Field("_distance", &IceHandSkill::_distance)
      .Field("_offsetY", &IceHandSkill::_offsetY)
      .Field("_duration", &IceHandSkill::_duration);
}

void IceHandSkill::EnableSkill() {
  IceSkillBase::EnableSkill();
  const engine::Transform* player = Player();
  if (!player) return;
  const engine::Vec3 ahead = player->Position() + PlayerForward() * _distance;
  // The same offset is added here and subtracted for the target: with the default 3 and a player
  // at height 1, the hand goes from 4 to -2, covering 6 units.
  _spawnPoint = {ahead.x, player->Position().y + _offsetY, ahead.z};
  _targetPoint = {ahead.x, player->Position().y - _offsetY, ahead.z};
  engine::Transform& t = GetTransform();
  t.SetPosition(_spawnPoint);
  const engine::Vec3 e = player->EulerAngles();
  t.SetEulerAngles({0, e.y, 0});  // the palm faces the player's way down
  GetRuntime().GetTweens().Move(t, _targetPoint, _duration).SetEase(engine::Ease::InOutQuad);
}

}  // namespace coldsnap
