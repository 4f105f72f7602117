/*
 * Moves a glow value up or down each frame and writes it to a glove material. Start finds the hand
 * above, asks the virtual ChooseMaterial once whether there is a material to drive, and lets the
 * hand's input events set the direction.
 */
#include "game/player/GloveEffect.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerInputHandler.hpp"  // IHand reads it inline

ENGINE_REGISTER_BEHAVIOUR(coldsnap::GloveEffect);

namespace coldsnap {

void GloveEffect::Describe(engine::TypeBuilder<GloveEffect>& type) {
  type.Field("_materialPropId", &GloveEffect::_materialPropId)
      .Field("_skinnedMeshRenderer", &GloveEffect::_skinnedMeshRenderer)
      .Field("_speed", &GloveEffect::_speed)
      .Field("_minValue", &GloveEffect::_minValue)
      .Field("_maxValue", &GloveEffect::_maxValue);
}

// Start keeps only whether this answer is null, and DrivenMaterial reads the material from the
// renderer again, so an override should return the renderer's own material or nullptr.
engine::Material* GloveEffect::ChooseMaterial(const IHand& hand) {
  engine::MeshRenderer* r = _skinnedMeshRenderer.Get();
  if (!r) return nullptr;
  const char* wanted = hand.GetHandType() == HandType::Fire ? "GlassFire (Instance)" : "GlassIce (Instance)";
  engine::Material& m = r->GetMaterial();
  return m.Name() == wanted ? &m : nullptr;
}

void GloveEffect::Start() {
  IHand* hand = GetGameObject().GetComponentInParent<IHand>(true);
  if (!hand) return;  // a preview copy has no hand above it: the glow stays at rest
  _hand = engine::Handle<IHand>(hand);
  _hasMaterial = ChooseMaterial(*hand) != nullptr;
  hand->OnInputStarted.Subscribe(*this, [this] { _isActive = true; });
  hand->OnInputStopped.Subscribe(*this, [this] { _isActive = false; });
}

void GloveEffect::Update() {
  const float dt = GetTime().DeltaTime();
  // At speed 1, half a second of input adds 0.5, and a quarter of a second without input takes it
  // away.
  _value += _isActive ? _speed * dt : -2.0f * _speed * dt;
  // The limits are sorted first because std::clamp is undefined when the lower bound exceeds the
  // upper.
  _value = std::clamp(_value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  if (engine::Material* m = DrivenMaterial()) m->SetFloat(_materialPropId, _value);
}

engine::Material* GloveEffect::DrivenMaterial() const {
  // The renderer may have gone with part of the glove.
  engine::MeshRenderer* r = _skinnedMeshRenderer.Get();
  return _hasMaterial && r ? &r->GetMaterial() : nullptr;
}

}  // namespace coldsnap
