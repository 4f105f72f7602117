/*
 * Places the flame group relative to the player, then sends its flames forward one after another,
 * deactivating each when its run ends.
 */
#include "game/player/skills/FirelandSkill.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FirelandSkill);

namespace coldsnap {

void FirelandSkill::Describe(engine::TypeBuilder<FirelandSkill>& type) {
  type.Inherit<FireSkillBase>().Field("_skillParticles", &FirelandSkill::_skillParticles);
}

void FirelandSkill::EnableSkill() {
  FireSkillBase::EnableSkill();
  engine::Transform& t = GetTransform();
  if (engine::Transform* player = Player()) {
    // The spawned position is an offset in the player's frame.
    const engine::Vec3 offset = t.Position();
    // Parenting is brief: it lets the local setters apply the offset and tilt in the player's
    // frame. For an unscaled player at (0, 0, 10) facing +Z, offset (1, 0, 2) lands at (1, 0, 12).
    // Unparenting then keeps that pose, so later player movement does not drag the flames.
    t.SetParent(player, true);
    t.SetLocalPosition(offset);
    t.SetLocalEulerAngles({18, -18, 0});
    t.SetParent(nullptr, true);
  }
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  for (std::size_t i = 0; i < _skillParticles.size(); ++i) {
    engine::Transform* flame = _skillParticles[i].Get();
    if (!flame) continue;
    engine::Handle<engine::GameObject> object(&flame->GetGameObject());
    // The delay follows the slot index: the third flame leaves at 1 s and stops at 4 s, and an
    // empty slot leaves its gap.
    tweens.Move(*flame, flame->Position() + glm::normalize(flame->Forward()) * 25.0f, 3)
        .SetDelay(static_cast<float>(i) * 0.5f)
        .OnComplete([object] {
          if (engine::GameObject* g = object.Get()) g->SetActive(false);
        });
  }
}

}  // namespace coldsnap
