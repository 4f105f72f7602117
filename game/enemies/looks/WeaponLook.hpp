#pragma once
// Gives a weapon object (with its WeaponClass) the mesh of its weapon type when it wakes.
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class WeaponLook : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace coldsnap
