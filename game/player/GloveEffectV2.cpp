/*
 * Accepts the renderer's material under any name and leaves the animation to the base class;
 * without a renderer nothing is driven.
 */
#include "game/player/GloveEffectV2.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GloveEffectV2);

namespace coldsnap {

engine::Material* GloveEffectV2::ChooseMaterial(const IHand& /*hand*/) {
  engine::MeshRenderer* r = _skinnedMeshRenderer.Get();
  return r ? &r->GetMaterial() : nullptr;
}

}  // namespace coldsnap
