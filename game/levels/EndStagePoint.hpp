#pragma once
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "game/levels/IPoint.hpp"

namespace coldsnap {

// Where the helicopter exit leads.
class EndStagePoint : public engine::Behaviour, public IPoint {
 public:
  engine::Vec3 GetPointPoisiton() const override { return GetTransform().Position(); }
};

}  // namespace coldsnap
