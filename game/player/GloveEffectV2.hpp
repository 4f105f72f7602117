#pragma once
// The glove glow of GloveEffect, driving the glove renderer's material whatever its name.
#include "engine/assets/Reflect.hpp"
#include "game/player/GloveEffect.hpp"

namespace coldsnap {

class GloveEffectV2 : public GloveEffect {
 public:
  static void Describe(engine::TypeBuilder<GloveEffectV2>& type) { type.Inherit<GloveEffect>(); }

 protected:
  engine::Material* ChooseMaterial(const IHand& hand) override;
};

}  // namespace coldsnap
