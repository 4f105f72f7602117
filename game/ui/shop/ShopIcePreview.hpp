#pragma once
// The shop's preview of one ice skin: its crystal, turning about its own up axis while shown.
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class ShopIcePreview : public engine::Behaviour {
 public:
  void Update() override;
  float _rotationSpeed = 30.0f;  // degrees per second
};

}  // namespace coldsnap
