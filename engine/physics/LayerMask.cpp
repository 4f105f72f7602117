/*
 * Keeps one table of 32 layer names, built on first use, and translates between names, indices and
 * mask bits. An empty string marks an unnamed slot. GetMask and DefineLayer both search through
 * NameToLayer, which returns the first match, so DefineLayer keeps names unique.
 */
#include "engine/physics/LayerMask.hpp"

#include <array>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Ground";
    n[9] = "HandsRayCollider";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold "", so without this check an empty name would match one, such as slot 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Starts with no bits; "Water" (4) and "UI" (5) give 0x10 | 0x20 = 0x30.
  LayerMask mask;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0)
      Log::Warningf("LayerMask: no layer is named \"{}\"; it is left out of the mask", n);
    else
      mask.value |= 1u << layer;
  }
  return mask;
}

bool LayerMask::DefineLayer(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warningf("LayerMask: layer index {} is outside 0..31; \"{}\" not defined", layer, name);
    return false;
  }
  const int existing = NameToLayer(name);
  // A layer may be given its own name again; "" looks up as -1, so it passes and clears the slot.
  if (existing >= 0 && existing != layer) {
    Log::Warningf("LayerMask: \"{}\" already names layer {}; not given to layer {}", name, existing, layer);
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine
