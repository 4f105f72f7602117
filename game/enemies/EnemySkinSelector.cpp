/*
 * Keeps an enemy's list of skins and its current selection, handing the collecting, searching and
 * switching to the shared LookSelection helper, which works on the two fields passed to it. Awake
 * makes sure the list is filled; Start then sets the selection from the hierarchy.
 */
#include "game/enemies/EnemySkinSelector.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EnemySkinSelector);

namespace coldsnap {

void EnemySkinSelector::Describe(engine::TypeBuilder<EnemySkinSelector>& type) {
  type.Field("_allSkins", &EnemySkinSelector::_allSkins).Field("_selectedSkinClass", &EnemySkinSelector::_selectedSkinClass);
}

void EnemySkinSelector::Awake() {
  if (_allSkins.empty()) CollectSkins();
}

// Replaces whatever selection was stored before, authored or set by a call, with the skin found in
// the hierarchy; finding none leaves the selection empty.
void EnemySkinSelector::Start() { _selectedSkinClass = GetGameObject().GetComponentInChildren<SkinClass>(false); }

void EnemySkinSelector::CollectSkins() { Skins::Collect(GetGameObject(), _allSkins); }
SkinClass* EnemySkinSelector::SelectedSkinClass() { return Skins::Selected(GetGameObject(), _selectedSkinClass); }
SkinClass* EnemySkinSelector::GetSkin(const SkinClass* skin) const { return Skins::Find(_allSkins, skin); }
std::vector<SkinClass*> EnemySkinSelector::GetSkinsByClass(SkinClassEnum classEnum) const {
  return Skins::OfClass(_allSkins, classEnum);
}
void EnemySkinSelector::SelectSkin(const SkinClass* skin) { Skins::Select(_allSkins, _selectedSkinClass, skin); }

}  // namespace coldsnap
