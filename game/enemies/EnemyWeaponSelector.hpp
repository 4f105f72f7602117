#pragma once
// Knows every hand weapon of an enemy (its WeaponClass descendants, inactive ones included) and
// which one is in hand. On the enemy's root.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/LookSelection.hpp"
#include "game/enemies/WeaponClass.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class EnemyWeaponSelector : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemyWeaponSelector>& type);

  // The selected weapon; when none is set, the first WeaponClass among the active descendants,
  // which is then stored. nullptr when every weapon is inactive.
  WeaponClass* SelectedWeapon();
  void SetSelectedWeapon(WeaponClass* weapon) { _selectedWeapon = weapon; }
  const std::vector<engine::Handle<WeaponClass>>& AllWeapons() const { return _allWeapons; }
  // The first weapon of the same type as `weapon`, or nullptr.
  WeaponClass* GetWeapon(const WeaponClass* weapon) const;
  std::vector<WeaponClass*> GetWeaponsByClass(WeaponClassEnum classEnum) const;
  // Closes every weapon, then opens the one of `weapon`'s type.
  void SelectWeapon(const WeaponClass* weapon);
  // Deactivates the selected weapon's object; the selection stays.
  void HideSelectedWeapon();
  // Deactivates the selected weapon and clears the selection.
  void Deselect();
  void CollectWeapons();

  void Awake() override;

  std::vector<engine::Handle<WeaponClass>> _allWeapons;  // authored, or collected at Awake
  engine::Handle<WeaponClass> _selectedWeapon;

 private:
  using Weapons = LookSelection<WeaponClass, &WeaponClass::GetWeaponType, &WeaponClass::GetWeaponClass>;
};

}  // namespace coldsnap
