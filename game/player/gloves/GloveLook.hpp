#pragma once
// Builds one glove of a first-person hand from the engine's primitive meshes when it wakes: a
// chunky cuff, palm, fingers and thumb in the look's palette, with glowing glass set into the back
// of the hand (material "GlassIce" or "GlassFire", driven by a GloveEffect added to it). Look 0 is
// the bare default glove; looks 1 to 9 grow from plain leather to armoured crystal gauntlets.
// The glove is modelled around the object's origin, fingers along +Z, back of the hand up (+Y).
#include "engine/assets/Reflect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/economy/Glove.hpp"

namespace coldsnap {

class GloveLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<GloveLook>& type);
  void Awake() override;

  // Authored.
  Glove hand = Glove::Ice;
  int look = 0;            // 0 default, 1..9
  float glowSpeed = 2.5f;  // glass glow rise per second (it falls twice as fast)
};

}  // namespace coldsnap
