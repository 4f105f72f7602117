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

void EnemySkinSelector::Start() { _selectedSkinClass = GetGameObject().GetComponentInChildren<SkinClass>(false); }

void EnemySkinSelector::CollectSkins() {
  _allSkins.clear();
  for (SkinClass* s : GetGameObject().GetComponentsInChildren<SkinClass>(true)) _allSkins.emplace_back(s);
}

SkinClass* EnemySkinSelector::SelectedSkinClass() {
  if (SkinClass* s = _selectedSkinClass.Get()) return s;
  SkinClass* found = GetGameObject().GetComponentInChildren<SkinClass>(false);
  _selectedSkinClass = found;
  return found;
}

SkinClass* EnemySkinSelector::GetSkin(const SkinClass* skin) const {
  if (!skin) return nullptr;
  for (const auto& h : _allSkins)
    if (SkinClass* s = h.Get(); s && s->GetSkinType() == skin->GetSkinType()) return s;
  return nullptr;
}

std::vector<SkinClass*> EnemySkinSelector::GetSkinsByClass(SkinClassEnum classEnum) const {
  std::vector<SkinClass*> out;
  for (const auto& h : _allSkins)
    if (SkinClass* s = h.Get(); s && s->GetSkinClass() == classEnum) out.push_back(s);
  return out;
}

void EnemySkinSelector::SelectSkin(const SkinClass* skin) {
  // Look the match up before closing: `skin` may be one of ours.
  SkinClass* chosen = GetSkin(skin);
  for (const auto& h : _allSkins)
    if (SkinClass* s = h.Get()) s->Close();
  _selectedSkinClass = chosen;
  if (chosen) chosen->Open();
}

}  // namespace coldsnap
