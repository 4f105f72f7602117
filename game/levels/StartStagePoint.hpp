#pragma once
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "game/levels/IPoint.hpp"

namespace coldsnap {

// Where the player stands in a stage: its position is the walk target, its rotation the camera's.
class StartStagePoint : public engine::Behaviour, public IPoint {
 public:
  engine::Vec3 GetPointPoisiton() const override { return GetTransform().Position(); }
};

}  // namespace coldsnap
