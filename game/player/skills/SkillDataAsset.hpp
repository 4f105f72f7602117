#pragma once
// One entry of the master-skill catalogue, loaded by resource path ("Skills/FireBall").
//
// `SkillIcon` is the icon glyph (a Font Awesome character, written in the file as "\uf06d");
// `Prefab` is the skill's template (none for gold rewards, and a combat entry without one is armed
// but does nothing when used); `Amount` is the gold a Gold entry pays.
#include <cstdint>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "game/player/skills/SkillType.hpp"

namespace engine {
class Template;
}

namespace coldsnap {

struct SkillDataAsset {
  coldsnap::SkillType SkillType = coldsnap::SkillType::Gold;
  std::string SkillName;
  std::string SkillIcon;
  engine::Color IconColor = engine::Color::White();
  const engine::Template* Prefab = nullptr;
  std::int32_t Amount = 0;

  bool IsCombat() const { return SkillType != coldsnap::SkillType::Gold; }

  static void Describe(engine::TypeBuilder<SkillDataAsset>& type);
};

}  // namespace coldsnap
