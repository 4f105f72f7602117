#pragma once
// One first-person hand: builds the hand bones the hand clips animate (mirrored for the left hand,
// whose animator plays the same clips mirrored). With a glove model (_glove) the glove moves onto
// the hand bone, keeping its local pose, so the clips move it; without one the bones get a plain
// low-poly look.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class PlayerHandModel : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerHandModel>& type);
  void Awake() override;

 private:
  bool _left = false;
  engine::Handle<engine::Transform> _glove;
  engine::Color _color = engine::Color::FromHex(0xF2D3B3);
};

}  // namespace coldsnap
