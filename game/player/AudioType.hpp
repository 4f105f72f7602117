#pragma once
#include <cstdint>

namespace coldsnap {

// Every sound request names one. The values go in steps of 5.
enum class AudioType : std::int32_t {
  None = 0,
  FireShoot = 5,
  FrostExplosion = 10,
  FrostBeam = 15,
  // The master skills, one each.
  SkillFireBall = 20,
  SkillFireNova = 25,
  SkillFireland = 30,
  SkillBlizzard = 35,
  SkillIceNova = 40,
  SkillIceHand = 45,
};

}  // namespace coldsnap
