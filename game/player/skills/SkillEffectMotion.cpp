/*
 * Animates one piece of a skill effect from its age. OnEnable resets the age, Update advances it,
 * and both end in Apply, which works out scale, fade, drift and glow afresh from the age. Spin is
 * the exception: it adds a small turn each frame to the rotation already there.
 */
#include "game/player/skills/SkillEffectMotion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Ease.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SkillEffectMotion);

namespace coldsnap {

void SkillEffectMotion::Describe(engine::TypeBuilder<SkillEffectMotion>& type) {
  type.Field("delay", &SkillEffectMotion::delay)
      .Field("scaleFrom", &SkillEffectMotion::scaleFrom)
      .Field("scaleTo", &SkillEffectMotion::scaleTo)
      .Field("growTime", &SkillEffectMotion::growTime)
      .Field("spin", &SkillEffectMotion::spin)
      .Field("drift", &SkillEffectMotion::drift)
      .Field("pulse", &SkillEffectMotion::pulse)
      .Field("pulseRate", &SkillEffectMotion::pulseRate)
      .Field("lifetime", &SkillEffectMotion::lifetime)
      .Field("fadeTime", &SkillEffectMotion::fadeTime);
}

void SkillEffectMotion::OnEnable() {
  _age = 0;
  _stopped = false;
  _startPosition = GetTransform().LocalPosition();
  if (engine::MeshRenderer* r = GetGameObject().GetComponent<engine::MeshRenderer>()) {
    // The end of an earlier run may have switched the renderer off.
    r->SetEnabled(true);
    if (const engine::Material* m = r->DrawMaterial()) _hasEmission = m->HasColor("_EmissionColor");
  }
  // Applied at once, so the piece has its starting scale, or zero during a delay, before the first
  // Update.
  Apply();
}

void SkillEffectMotion::Update() {
  _age += GetTime().DeltaTime();
  Apply();
}

void SkillEffectMotion::Apply() {
  engine::Transform& t = GetTransform();
  // Negative while the delay runs, which leaves the scale at zero.
  const float shown = _age - delay;
  engine::Vec3 scale(0.0f);
  if (shown >= 0) {
    const float grow = growTime > 0 ? engine::Evaluate(engine::Ease::OutCubic, std::min(shown / growTime, 1.0f)) : 1.0f;
    scale = glm::mix(scaleFrom, scaleTo, grow);
  }
  float fade = 1;
  // Lifetime counts from activation, not from the end of the delay: with delay 0.5 and lifetime 2
  // the piece shows for 1.5 s before fading. With a fadeTime of 0.4 the factor is 0.75 at age 2.1
  // and reaches 0 at 2.4.
  if (lifetime > 0 && _age >= lifetime) {
    if (!_stopped) StopParticles();
    fade = fadeTime > 0 ? std::max(0.0f, 1.0f - (_age - lifetime) / fadeTime) : 0.0f;
    if (fade <= 0)
      if (engine::MeshRenderer* r = GetGameObject().GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
  }
  t.SetLocalScale(scale * fade);
  if (spin != engine::Vec3(0.0f)) t.Rotate(spin * GetTime().DeltaTime(), engine::Space::Self);
  if (drift != engine::Vec3(0.0f)) t.SetLocalPosition(_startPosition + drift * _age);
  if (pulse > 0 && _hasEmission)
    if (engine::MeshRenderer* r = GetGameObject().GetComponent<engine::MeshRenderer>()) {
      // The wave runs from 0 to 1, so the glow swings evenly around 1: a pulse of 0.3 moves it
      // between 0.7 and 1.3.
      const float wave = 0.5f + 0.5f * std::sin(_age * pulseRate * 2 * engine::kPi);
      r->GetMaterial().SetFloat("_Glow", 1.0f - pulse + pulse * 2 * wave);
    }
}

void SkillEffectMotion::StopParticles() {
  _stopped = true;
  for (engine::ParticleSystem* ps : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
}

}  // namespace coldsnap
