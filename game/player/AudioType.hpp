#pragma once
#include <cstdint>

namespace coldsnap {

// Every sound request names one. The values go in steps of 5.
enum class AudioType : std::int32_t {
  None = 0,
  FireShoot = 5,
  FrostExplosion = 10,
  FrostBeam = 15,
  // What a player does and sees around the fight.
  UiTap = 20,        // any button
  GoldCount = 25,    // the gold counter counting up
  CoinPop = 30,      // gold for a shattered enemy
  EnemyFrozen = 35,  // an enemy frozen solid
  LevelWon = 40,
  LevelLost = 45,
  RewardDial = 50,   // the reward arrow crossing into another multiplier
  CardFlip = 55,     // a face-down card turning
  HeliRotor = 60,    // the exit helicopter (loops)
  EnemyStep = 65,    // a running enemy's footstep
  EnemyGrunt = 70,   // an enemy attacking
};

}  // namespace coldsnap
