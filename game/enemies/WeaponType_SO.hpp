#pragma once
// Data asset classifying one hand weapon: its class (which attack the ground enemy plays) and
// which weapon it is. Files: "Weapons/<name>" ({"weaponClass": 0..2, "weaponType": 0..8}).
#include <cstdint>

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

// Heavy plays "AttackHeavy", Medium "AttackMedium", Light "AttackLight".
enum class WeaponClassEnum : std::int32_t { Heavy = 0, Medium = 1, Light = 2 };

enum class WeaponEnum : std::int32_t {
  Hammer = 0,
  HeavyAxe = 1,
  Shovel = 2,
  Axe = 3,
  ChoppingKnife = 4,
  RamboKnife = 5,
  Bar = 6,
  Machete = 7,
  Baseball = 8,
};
inline constexpr int kWeaponCount = 9;

struct WeaponType_SO {
  WeaponClassEnum weaponClass = WeaponClassEnum::Heavy;
  WeaponEnum weaponType = WeaponEnum::Hammer;
  static void Describe(engine::TypeBuilder<WeaponType_SO>& type);
};

}  // namespace coldsnap
