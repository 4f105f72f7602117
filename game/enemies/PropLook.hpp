#pragma once
// A low-poly look authored in a template: adds a MeshRenderer with a primitive mesh and a material
// of its own when the object wakes. The material is named as authored, so an ice look named "Ice"
// gives the "Ice (Instance)" instance the ice code recolours. A solid look (a roof slab, a parapet,
// an AC unit) is scenery that shatter debris lands on: it goes on the scenery layer, and where it is
// drawn it gets a box collider of its size, which only debris meets.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

enum class PropShape : int { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Cone = 4 };

class PropLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PropLook>& type);
  void Awake() override;

  PropShape shape = PropShape::Box;
  engine::Color color = engine::Color::White();
  engine::Color emission = engine::Color::Black();
  engine::Shader shader = engine::Shader::Lit;
  std::string material = "Prop";
  bool solid = false;
};

}  // namespace coldsnap
