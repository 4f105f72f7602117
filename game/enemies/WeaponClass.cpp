/*
 * Lets a weapon object answer its class and type from its authored asset, and switches that object
 * on and off.
 */
#include "game/enemies/WeaponClass.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::WeaponClass);

namespace coldsnap {

void WeaponClass::Describe(engine::TypeBuilder<WeaponClass>& type) {
  type.Field("_weaponType_SO", &WeaponClass::_weaponType_SO);
}

WeaponClassEnum WeaponClass::GetWeaponClass() const {
  return _weaponType_SO ? _weaponType_SO->weaponClass : WeaponClassEnum::Heavy;
}

// The Axe fallback differs from Hammer, the value a fresh WeaponType_SO holds.
WeaponEnum WeaponClass::GetWeaponType() const { return _weaponType_SO ? _weaponType_SO->weaponType : WeaponEnum::Axe; }

void WeaponClass::Open() { GetGameObject().SetActive(true); }

void WeaponClass::Close() { GetGameObject().SetActive(false); }

}  // namespace coldsnap
