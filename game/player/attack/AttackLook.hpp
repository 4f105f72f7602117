#pragma once
// Gives an attack object (ice shard, bullet core, beam tip) its low-poly look when it wakes: one
// of the engine's primitive meshes with a material of the authored shader and colours. The mesh
// renderer is added if the object has none.
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class AttackLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AttackLook>& type);
  void Awake() override;

  // Authored.
  int shape = 0;   // 0 box, 1 sphere, 2 cone (a shard), 3 capsule
  int shader = 1;  // 0 lit, 1 unlit (glows), 2 ice (translucent with a rim)
  std::string materialName = "AttackLook";
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Black();
  bool transparent = false;
};

}  // namespace coldsnap
