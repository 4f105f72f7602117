#pragma once
// One hand weapon of an enemy template, on the weapon's own scene object (under the right hand).
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/WeaponType_SO.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class WeaponClass : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WeaponClass>& type);

  WeaponClassEnum GetWeaponClass() const;  // Heavy without a type asset
  WeaponEnum GetWeaponType() const;        // Axe without a type asset
  void Open();
  void Close();

  const WeaponType_SO* _weaponType_SO = nullptr;  // authored; may be missing
};

}  // namespace coldsnap
