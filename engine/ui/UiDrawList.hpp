#pragma once
// What the UI renderer uploads and draws for a UiMesh: the same picture for fewer shader
// operations per pixel, which is what a software rasteriser (and a phone's GPU) pays for.
//  - Quads that draw nothing (every colour they could show is fully transparent: raycast targets,
//    faded-out panels) are left out.
//  - A large upright shape is cut into the rim, where its edge, corners and outline are worked out
//    per pixel as before, and the inside, where that work is known to give the plain colour: the
//    inside draws with the flat program, and without blending where it is opaque (which also lets
//    a tiled rasteriser drop what lies under it).
//  - Over an opaque cover (UiMesh::LastCover) on a black screen, a translucent black rectangle over
//    the whole screen (a popup's dim) is not drawn as a pass of its own: it darkens every colour
//    drawn before it alike, so those colours are darkened by it instead. Blending is linear in the
//    colours, so the picture is the same up to the rounding of each blend. (The black matters only
//    at the cover's soft rim along the screen's edges, which lets a little of it through.)
//  - What a later opaque flat inside hides is left out, or trimmed where it is hidden across its
//    whole width or height (a panel's drop shadow under the panel).
#include <cstdint>

#include "engine/ui/UiMesh.hpp"

namespace engine {

struct UiDrawListOptions {
  bool cutInsides = true;         // false: every shape as it is (the reference picture)
  float minInsidePixels = 4096;   // a smaller inside is not worth a draw call of its own
  bool foldDims = true;           // false: dims draw as passes of their own (the reference picture)
  bool hideCovered = true;        // false: what opaque parts hide is drawn all the same
};

// Fills `out` (cleared first) from the quads of `mesh` from vertex `firstVertex` on. Dims are folded
// only with a `blackScreen` of 0..space (the screen was cleared to black before the mesh is drawn)
// when the quad at `firstVertex` covers all of it.
void BuildUiDrawList(const UiMesh& mesh, std::uint32_t firstVertex, UiMesh& out, const UiDrawListOptions& options = {},
                     Vec2 blackScreen = {0, 0});

}  // namespace engine
