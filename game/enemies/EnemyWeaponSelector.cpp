/*
 * Keeps an enemy's list of weapons and the selected one, delegating collecting, lookup and
 * switching to a shared helper. Awake fills only an empty list, so an authored one is kept, and it
 * leaves the selection alone.
 */
#include "game/enemies/EnemyWeaponSelector.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EnemyWeaponSelector);

namespace coldsnap {

void EnemyWeaponSelector::Describe(engine::TypeBuilder<EnemyWeaponSelector>& type) {
  type.Field("_allWeapons", &EnemyWeaponSelector::_allWeapons).Field("_selectedWeapon", &EnemyWeaponSelector::_selectedWeapon);
}

void EnemyWeaponSelector::Awake() {
  if (_allWeapons.empty()) CollectWeapons();
}

void EnemyWeaponSelector::CollectWeapons() { Weapons::Collect(GetGameObject(), _allWeapons); }
WeaponClass* EnemyWeaponSelector::SelectedWeapon() { return Weapons::Selected(GetGameObject(), _selectedWeapon); }
WeaponClass* EnemyWeaponSelector::GetWeapon(const WeaponClass* weapon) const { return Weapons::Find(_allWeapons, weapon); }
std::vector<WeaponClass*> EnemyWeaponSelector::GetWeaponsByClass(WeaponClassEnum classEnum) const {
  return Weapons::OfClass(_allWeapons, classEnum);
}
void EnemyWeaponSelector::SelectWeapon(const WeaponClass* weapon) { Weapons::Select(_allWeapons, _selectedWeapon, weapon); }

// Keeps the selection, so the hidden weapon is still the stored one afterwards. Reads the handle
// directly rather than through SelectedWeapon, and does nothing when it is empty.
void EnemyWeaponSelector::HideSelectedWeapon() {
  if (WeaponClass* w = _selectedWeapon.Get()) w->GetGameObject().SetActive(false);
}

// Hides the weapon before the reset, because afterwards the handle no longer leads to it.
void EnemyWeaponSelector::Deselect() {
  if (WeaponClass* w = _selectedWeapon.Get()) w->GetGameObject().SetActive(false);
  _selectedWeapon.Reset();
}

}  // namespace coldsnap
