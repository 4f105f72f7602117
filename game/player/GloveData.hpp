#pragma once
// One glove of a hand model: which look it is and the scene objects that make it up.
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/Glove.hpp"

namespace coldsnap {

struct GloveData {
  coldsnap::GloveType GloveType = coldsnap::GloveType::None;
  std::vector<engine::Handle<engine::GameObject>> GloveObjects;

  void Enable() const { SetActive(true); }
  void Disable() const { SetActive(false); }

  static void Describe(engine::TypeBuilder<GloveData>& type) {
    type.Field("GloveType", &GloveData::GloveType).Field("GloveObjects", &GloveData::GloveObjects);
  }

 private:
  void SetActive(bool active) const {
    for (const auto& h : GloveObjects)
      if (engine::GameObject* g = h.Get()) g->SetActive(active);
  }
};

}  // namespace coldsnap
