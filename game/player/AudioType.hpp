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
  // What a player does and sees around the fight.
  UiTap = 50,        // any button
  GoldCount = 55,    // the gold counter counting up
  CoinPop = 60,      // gold for a shattered enemy
  EnemyFrozen = 65,  // an enemy frozen solid
  LevelWon = 70,
  LevelLost = 75,
  RewardDial = 80,   // the reward arrow crossing into another multiplier
  CardFlip = 85,     // a face-down card turning
  HeliRotor = 90,    // the exit helicopter (loops)
  EnemyStep = 95,    // a running enemy's footstep
  EnemyGrunt = 100,  // an enemy attacking
};

}  // namespace coldsnap
