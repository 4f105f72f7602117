#pragma once
// One first-person hand: builds the hand bones the hand clips animate (mirrored for the left hand,
// whose animator plays the same clips mirrored) and a plain low-poly look on them. Gloves dress
// these bones over it.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class PlayerHandModel : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerHandModel>& type);
  void Awake() override;

 private:
  bool _left = false;
  engine::Color _color = engine::Color::FromHex(0xF2D3B3);
};

}  // namespace coldsnap
