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

void EnemyWeaponSelector::CollectWeapons() {
  _allWeapons.clear();
  for (WeaponClass* w : GetGameObject().GetComponentsInChildren<WeaponClass>(true)) _allWeapons.emplace_back(w);
}

WeaponClass* EnemyWeaponSelector::SelectedWeapon() {
  if (WeaponClass* w = _selectedWeapon.Get()) return w;
  WeaponClass* found = GetGameObject().GetComponentInChildren<WeaponClass>(false);
  _selectedWeapon = found;
  return found;
}

WeaponClass* EnemyWeaponSelector::GetWeapon(const WeaponClass* weapon) const {
  if (!weapon) return nullptr;
  for (const auto& h : _allWeapons)
    if (WeaponClass* w = h.Get(); w && w->GetWeaponType() == weapon->GetWeaponType()) return w;
  return nullptr;
}

std::vector<WeaponClass*> EnemyWeaponSelector::GetWeaponsByClass(WeaponClassEnum classEnum) const {
  std::vector<WeaponClass*> out;
  for (const auto& h : _allWeapons)
    if (WeaponClass* w = h.Get(); w && w->GetWeaponClass() == classEnum) out.push_back(w);
  return out;
}

void EnemyWeaponSelector::SelectWeapon(const WeaponClass* weapon) {
  WeaponClass* chosen = GetWeapon(weapon);
  for (const auto& h : _allWeapons)
    if (WeaponClass* w = h.Get()) w->Close();
  _selectedWeapon = chosen;
  if (chosen) chosen->Open();
}

void EnemyWeaponSelector::HideSelectedWeapon() {
  if (WeaponClass* w = _selectedWeapon.Get()) w->GetGameObject().SetActive(false);
}

void EnemyWeaponSelector::Deselect() {
  if (WeaponClass* w = _selectedWeapon.Get()) w->GetGameObject().SetActive(false);
  _selectedWeapon.Reset();
}

}  // namespace coldsnap
