#pragma once
// What the UI renderer uploads and draws for a UiMesh: the same picture for fewer shader
// operations per pixel, which is what a software rasteriser (and a phone's GPU) pays for.
//  - Quads that draw nothing (every colour they could show is fully transparent: raycast targets,
//    faded-out panels) are left out.
//  - A large upright shape is cut into the rim, where its edge, corners and outline are worked out
//    per pixel as before, and the inside, where that work is known to give the plain colour: the
//    inside draws with the flat program, and without blending where it is opaque (which also lets
//    a tiled rasteriser drop what lies under it).
#include <cstdint>

#include "engine/ui/UiMesh.hpp"

namespace engine {

struct UiDrawListOptions {
  bool cutInsides = true;         // false: every shape as it is (the reference picture)
  float minInsidePixels = 4096;   // a smaller inside is not worth a draw call of its own
};

// Fills `out` (cleared first) from the quads of `mesh` from vertex `firstVertex` on.
void BuildUiDrawList(const UiMesh& mesh, std::uint32_t firstVertex, UiMesh& out, const UiDrawListOptions& options = {});

}  // namespace engine
