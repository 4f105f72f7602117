#pragma once
// The helicopter of the exit, built from low-poly shapes on Awake: body with a glass nose, tail
// boom and fin, skids, and a main rotor that spins (on its own child "Rotor"). The ladder hangs
// from the object named by _ladder, rungs down to its position. Headless it only holds meshes.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class HeliStageLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HeliStageLook>& type);
  void Awake() override;
  void Update() override;

 private:
  engine::Handle<engine::Transform> _ladder;  // the ladder's foot; rungs run from the body down to it
  float _rotorSpeed = 900.0f;                 // degrees per second
  engine::Handle<engine::Transform> _rotor;
};

}  // namespace coldsnap
