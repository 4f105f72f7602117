#pragma once
// The shared materials of the enemy looks: one lit white material for every vertex-coloured mesh
// (skins, weapons) and the translucent ice of the shells and the frozen-progress marker.
#include <memory>

namespace engine {
class Material;
}

namespace coldsnap {

class LookMaterials {
 public:
  static const std::shared_ptr<engine::Material>& Body();
  // Pale cyan, translucent, bright rim; "_Light" (the freeze colour) tints it, "_Load" thickens it.
  static const std::shared_ptr<engine::Material>& Ice();
  // The marker over the head: ice that fills with the freeze ("_Load" 0..1).
  static const std::shared_ptr<engine::Material>& Marker();
};

}  // namespace coldsnap
