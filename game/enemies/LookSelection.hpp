#pragma once
// What the skin and the weapon selectors share: an enemy's looks of one kind (its descendants with
// a `Look` behaviour, inactive ones included) and the one shown. A look has Open(), Close(), a type
// and a class; `TypeOf` and `ClassOf` name its accessors, e.g.
//   using Skins = LookSelection<SkinClass, &SkinClass::GetSkinType, &SkinClass::GetSkinClass>;
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"

namespace coldsnap {

template <class Look, auto TypeOf, auto ClassOf> struct LookSelection {
  using List = std::vector<engine::Handle<Look>>;

  // Every look under `root`, inactive included.
  static void Collect(engine::GameObject& root, List& all) {
    all.clear();
    for (Look* l : root.GetComponentsInChildren<Look>(true)) all.emplace_back(l);
  }
  // `selected`; when it is unset (or destroyed), the first look among the active descendants, which
  // is then stored. nullptr when every look is inactive.
  static Look* Selected(engine::GameObject& root, engine::Handle<Look>& selected) {
    if (Look* l = selected.Get()) return l;
    Look* found = root.GetComponentInChildren<Look>(false);
    selected = found;
    return found;
  }
  // The first look of the same type as `like`, or nullptr.
  static Look* Find(const List& all, const Look* like) {
    if (!like) return nullptr;
    for (const auto& h : all)
      if (Look* l = h.Get(); l && (l->*TypeOf)() == (like->*TypeOf)()) return l;
    return nullptr;
  }
  template <class C> static std::vector<Look*> OfClass(const List& all, C lookClass) {
    std::vector<Look*> out;
    for (const auto& h : all)
      if (Look* l = h.Get(); l && (l->*ClassOf)() == lookClass) out.push_back(l);
    return out;
  }
  // Closes every look, then opens the one of `like`'s type (none is shown when there is none).
  static void Select(const List& all, engine::Handle<Look>& selected, const Look* like) {
    Look* chosen = Find(all, like);  // looked up before closing: `like` may be one of ours
    for (const auto& h : all)
      if (Look* l = h.Get()) l->Close();
    selected = chosen;
    if (chosen) chosen->Open();
  }
};

}  // namespace coldsnap
