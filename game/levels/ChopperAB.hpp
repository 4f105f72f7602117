#pragma once
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class Stage;

// On an end stage: the level finishes after a pause instead of by helicopter.
class ChopperAB : public engine::Behaviour {
 public:
  void Start() override;

 private:
  engine::Handle<Stage> _stage;
};

}  // namespace coldsnap
