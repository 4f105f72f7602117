#pragma once
// Chunky low-poly humanoids for the enemy skins: one flat-shaded, vertex-coloured mesh per bone of
// the humanoid rig (engine RigBuilder), so the pieces follow the animation when parented to their
// bones. Shapes: Fat (wide, deep belly), Medium, Skinny (narrow, thin limbs).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/enemies/SkinType_SO.hpp"

namespace engine {
class Mesh;
}

namespace coldsnap {

struct BodyBox {
  std::string bone;     // "mixamorig:..." name
  engine::Vec3 center;  // in the bone's space, metres
  engine::Vec3 size;
};

class HumanoidLook {
 public:
  struct Piece {
    std::string bone;
    std::shared_ptr<engine::Mesh> mesh;
  };

  // The body's main boxes for a shape, in bone space (the ice shells cover the Fat ones).
  static std::vector<BodyBox> Boxes(SkinClassEnum shape);
  // The pieces of one skin in one shape; built once and shared.
  static const std::vector<Piece>& Pieces(SkinEnum skin, SkinClassEnum shape);
};

}  // namespace coldsnap
