#pragma once
// Keeps the two hands at the sides of the view whatever the screen's shape. The hand pivots are
// placed for a portrait phone (`_referenceAspect`, width / height); on a wider screen the view
// reaches further sideways at the same height, so each pivot's sideways offset grows with the
// aspect and the gloves keep their place on the screen instead of crowding its middle. On the hands
// rig; runs late, after the followers moved the rig.
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace coldsnap {

class HandsFraming : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HandsFraming>& type);
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Camera> _camera;
  std::vector<engine::Handle<engine::Transform>> _pivots;
  float _referenceAspect = 9.0f / 16.0f;
  std::vector<float> _authoredX;  // each pivot's sideways offset as authored (for the reference aspect)
};

}  // namespace coldsnap
