#pragma once
// How a piece of a master-skill effect moves once shown, authored as data: it appears after
// `delay`, grows from `scaleFrom` to `scaleTo` over `growTime` (out-cubic), spins and drifts at
// constant rates, pulses its glow, and after `lifetime` seconds (0: never) stops the particle
// systems on its object and below, shrinks to nothing over `fadeTime` and hides its mesh.
// Every activation of the object starts it over.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class SkillEffectMotion : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SkillEffectMotion>& type);
  void OnEnable() override;
  void Update() override;

  float Age() const { return _age; }

  // Authored.
  float delay = 0;
  engine::Vec3 scaleFrom{1.0f};
  engine::Vec3 scaleTo{1.0f};
  float growTime = 0;
  engine::Vec3 spin{0.0f};   // degrees per second about the local axes
  engine::Vec3 drift{0.0f};  // metres per second along the parent's axes
  float pulse = 0;           // share of the glow that comes and goes
  float pulseRate = 2;       // pulses per second
  float lifetime = 0;
  float fadeTime = 0.4f;

 private:
  void Apply();
  void StopParticles();

  float _age = 0;
  bool _stopped = false;
  engine::Vec3 _startPosition{0.0f};
  bool _hasEmission = false;
};

}  // namespace coldsnap
