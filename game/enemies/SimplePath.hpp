#pragma once
// A chain of waypoints a ground enemy walks before it starts chasing: the world positions of this
// object's children, in child order.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class SimplePath : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SimplePath>& type);

  std::vector<engine::Vec3> GetPoints() const;  // a new list each call
  // Metres between consecutive points; 0 for fewer than two. The walker's own start position
  // (where the path tween begins) is not part of it.
  float GetLength() const;

  engine::Color _gizmoColor = engine::Color::Green();  // the editor's path line
};

}  // namespace coldsnap
