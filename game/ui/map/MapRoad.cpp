/*
 * Splits the single road fill into a fill amount for each piece, read afresh every LateUpdate.
 */
#include "game/ui/map/MapRoad.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MapRoad);

namespace coldsnap {

float MapRoad::PieceFill(float roadFill, float from, float to) {
  if (to <= from) return roadFill >= to ? 1.0f : 0.0f;
  // For a piece from 0.233 to 0.387, a road fill of 0.31 gives 0.077 / 0.154, so half the piece is
  // filled.
  return std::clamp((roadFill - from) / (to - from), 0.0f, 1.0f);
}

void MapRoad::LateUpdate() {
  const engine::Image* fill = _fill.Get();
  if (!fill) return;
  for (Piece& piece : _pieces)
    if (engine::Image* image = piece.image.Get()) image->SetFillAmount(PieceFill(fill->FillAmount(), piece.from, piece.to));
}

}  // namespace coldsnap
