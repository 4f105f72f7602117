#pragma once
// Knows every body skin of an enemy (its SkinClass children, inactive ones included) and which one
// is shown. On the enemy's root.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/LookSelection.hpp"
#include "game/enemies/SkinClass.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class EnemySkinSelector : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemySkinSelector>& type);

  // The selected skin; when none is set (or it was destroyed), the first SkinClass among the
  // active descendants, which is then stored. nullptr when every skin is inactive.
  SkinClass* SelectedSkinClass();
  void SetSelectedSkinClass(SkinClass* skin) { _selectedSkinClass = skin; }
  // Every skin, whatever its class.
  const std::vector<engine::Handle<SkinClass>>& FatSkins() const { return _allSkins; }
  // The first skin of the same type as `skin`, or nullptr.
  SkinClass* GetSkin(const SkinClass* skin) const;
  std::vector<SkinClass*> GetSkinsByClass(SkinClassEnum classEnum) const;
  // Closes every skin, then opens the one of `skin`'s type (none is shown when there is none).
  void SelectSkin(const SkinClass* skin);
  // Fills the list from the descendants, inactive included (done when the template leaves it empty).
  void CollectSkins();

  void Awake() override;
  void Start() override;

  std::vector<engine::Handle<SkinClass>> _allSkins;  // authored, or collected at Awake
  engine::Handle<SkinClass> _selectedSkinClass;

 private:
  using Skins = LookSelection<SkinClass, &SkinClass::GetSkinType, &SkinClass::GetSkinClass>;
};

}  // namespace coldsnap
