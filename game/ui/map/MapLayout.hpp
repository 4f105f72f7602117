#pragma once
// The layouts of the two map displays, drawn in code like the rest of the interface: the simple
// progression bar (ten segments between the current and the next map picture) and the road map
// (ten nodes on a climbing road over a painted map, the marker, three character milestones and
// the walking character with its four looks).
#include "engine/core/Math.hpp"

namespace engine {
class RectTransform;
}

namespace coldsnap {

class MapProgressionHandler;
class MapProgressionHandler_B;

struct MapLayout {
  // Where each node of a block sits on the road, as road fill from the bottom (the road's first
  // node at 0, the fill of each position of the block) and across (canvas units from the middle).
  static constexpr float kNodeFill[10] = {0, 0.107f, 0.233f, 0.387f, 0.455f, 0.562f, 0.716f, 0.777f, 0.838f, 0.95f};
  static constexpr float kNodeX[10] = {-300, -80, 150, 360, 140, -100, -340, -120, 100, 230};
  static constexpr float kRoadHeight = 380;  // canvas units from the first node to a full road
  static constexpr float kRoadBottom = -250;

  static MapProgressionHandler& BuildProgressionBar(engine::RectTransform& parent, engine::Vec2 position);
  static MapProgressionHandler_B& BuildRoadMap(engine::RectTransform& parent, engine::Vec2 position);
};

}  // namespace coldsnap
