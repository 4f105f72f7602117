#pragma once
// One body skin of an enemy template, on the skin's own scene object. Exactly one skin of an
// enemy is shown; the skin selector opens and closes them.
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/SkinType_SO.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class SkinClass : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SkinClass>& type);

  // Without a type asset (a template mistake, logged once at load by the look) the asset's
  // construction defaults answer: Fat, tovinRus8.
  SkinClassEnum GetSkinClass() const;
  SkinEnum GetSkinType() const;
  void Open();   // activates this skin's object
  void Close();  // deactivates it

  const SkinType_SO* skinTypeSO = nullptr;  // authored
};

}  // namespace coldsnap
