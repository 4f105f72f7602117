#pragma once
// Holds the reach (world units) the active hand may act over. PlayerHandler writes it when a hand
// is enabled; the hands read it through IHand::Distance. Only the ice beam uses it.
#include "engine/assets/Reflect.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class PlayerInputHandler : public engine::Behaviour {
 public:
  float Distance() const { return _distance; }
  void SetDistance(float distance) { _distance = distance; }

 private:
  float _distance = 0.0f;
};

}  // namespace coldsnap
