#pragma once
// The painted road of the road map is a chain of straight pieces climbing from the first node to
// the last; the road map eases one fill amount (on `_fill`, filled from the bottom). Each frame
// every piece takes its share of that fill: full below the cut, empty above, partly across it.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"

namespace coldsnap {

class MapRoad : public engine::Behaviour {
 public:
  struct Piece {
    engine::Handle<engine::Image> image;  // filled from its lower end (horizontal fill along the piece)
    float from = 0, to = 1;               // the piece's lower and upper end, as road fill
  };
  void LateUpdate() override;
  static float PieceFill(float roadFill, float from, float to);

  // Authored by the layout.
  engine::Handle<engine::Image> _fill;
  std::vector<Piece> _pieces;
};

}  // namespace coldsnap
