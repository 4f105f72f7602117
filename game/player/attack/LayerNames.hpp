#pragma once
// Layer masks as the hands and bullets author them: a list of layer names, so a template reads
// ["Default", "Enemy"] rather than a bit pattern. Unknown names are logged and left out.
#include <string>
#include <vector>

#include "engine/physics/LayerMask.hpp"

namespace coldsnap {

inline engine::LayerMask MaskOfLayers(const std::vector<std::string>& names) {
  engine::LayerMask mask;
  for (const std::string& n : names) mask = mask | engine::LayerMask::GetMask({std::string_view(n)});
  return mask;
}

}  // namespace coldsnap
