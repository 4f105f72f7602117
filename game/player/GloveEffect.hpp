#pragma once
// Makes a glove's glass glow while its hand is active: a float property of the glove material
// climbs at `_speed` per second while the hand is active (enabled or pressed) and falls at twice
// that rate otherwise, kept within [_minValue, _maxValue]. It picks the glass material by name:
// "GlassFire (Instance)" on the fire hand, "GlassIce (Instance)" on the ice hand.
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class IHand;

class GloveEffect : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<GloveEffect>& type);

  void Start() override;
  void Update() override;

  float Value() const { return _value; }
  bool IsActive() const { return _isActive; }
  // The material being driven, or nullptr.
  engine::Material* DrivenMaterial() const;

  // Authored.
  std::string _materialPropId = "_Glow";
  engine::Handle<engine::MeshRenderer> _skinnedMeshRenderer;
  float _speed = 1.0f;  // per second
  float _minValue = 0.0f;
  float _maxValue = 1.0f;

 protected:
  // The material instance to drive, or nullptr.
  virtual engine::Material* ChooseMaterial(const IHand& hand);

 private:
  float _value = 0;
  bool _isActive = false;
  engine::Handle<IHand> _hand;
  bool _hasMaterial = false;  // the renderer's own instance was chosen; read through the handle each frame
};

}  // namespace coldsnap
