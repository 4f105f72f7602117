#pragma once
// Layer masks as the hands and bullets author them: a list of layer names, so a template reads
// ["Default", "Enemy"] rather than a bit pattern. A layer without a name yet is written as its
// index ("10"). Unknown names are logged and left out.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.hpp"

namespace coldsnap {

inline engine::LayerMask MaskOfLayers(const std::vector<std::string>& names) {
  engine::LayerMask mask;
  for (const std::string& n : names) {
    if (!n.empty() && n.size() <= 2 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
      mask = mask | engine::LayerMask::Layer(std::stoi(n));
    else
      mask = mask | engine::LayerMask::GetMask({std::string_view(n)});
  }
  return mask;
}

}  // namespace coldsnap
