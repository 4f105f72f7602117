/*
 * Maps the weapon asset's two fields to the key names used in its files.
 */
#include "game/enemies/WeaponType_SO.hpp"

#include "engine/assets/Reflect.hpp"

namespace coldsnap {

void WeaponType_SO::Describe(engine::TypeBuilder<WeaponType_SO>& type) {
  type.Field("weaponClass", &WeaponType_SO::weaponClass).Field("weaponType", &WeaponType_SO::weaponType);
}

}  // namespace coldsnap
