#pragma once
// The glowing low-poly pieces of the master-skill effects, built when the object wakes: a mesh of
// the authored shape with a material of its own (so SkillEffectMotion can fade and pulse it).
//
// Shapes (1 m across unless said): 0 sphere, 1 ring (a torus in XZ; `thickness` is the tube's
// share of the radius), 2 disc (flat in XZ, both faces), 3 cone (tip +Y), 4 box, 5 hand (a big
// open hand, palm down, fingers along +Z), 6 crown of `count` shards pointing up and out around a
// ring, 7 flame (three cones, tips +Y), 8 cylinder. Meshes are built once per shape and shared.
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
  int shader = 1;  // 0 lit, 1 unlit (glows), 2 ice (translucent with a rim)
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Black();
  bool transparent = false;
  float thickness = 0.15f;  // ring
  int count = 10;           // crown
};

}  // namespace coldsnap
