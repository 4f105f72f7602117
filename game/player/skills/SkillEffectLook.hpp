#pragma once
// The glowing low-poly pieces of the master-skill effects, built when the object wakes: a mesh of
// the authored shape with a material of its own (so SkillEffectMotion can fade and pulse it).
//
// Shapes (1 m across unless said): 0 sphere, 1 ring (a torus in XZ; `thickness` is the tube's
// share of the radius), 2 disc (flat in XZ, both faces), 3 cone (tip +Y), 4 box, 5 hand (a big
// open hand, palm down, fingers along +Z), 6 crown of `count` shards pointing up and out around a
// ring (`thickness` is each shard's width), 7 flame (three cones, tips +Y), 8 cylinder. Meshes are
// built once per shape and parameters and shared.
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class SkillEffectLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SkillEffectLook>& type);
  void Awake() override;

  // Authored.
  int shape = 0;
  // 0 lit (sun and ambient per vertex: faceted, cheap to fill; with a rim it reads as cut ice),
  // 1 unlit (glows), 2 ice (translucent per-pixel fresnel: costly to fill, keep it small on screen)
  int shader = 1;
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Black();
  engine::Color rim = engine::Color(0, 0, 0, 0);  // rim light (alpha: strength), lit and ice; none at 0
  float rimPower = 2;
  bool transparent = false;
  float thickness = 0.15f;  // ring, crown
  int count = 10;           // crown
};

}  // namespace coldsnap
