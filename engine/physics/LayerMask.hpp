#pragma once
// Layers name groups of colliders (0 to 31; a GameObject carries its layer index). A LayerMask is a
// set of layers for queries and the collision matrix. The names are project-wide settings:
// "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4), "UI" (5), "Ground" (8),
// "HandsRayCollider" (9); the game names its own with DefineLayer at start-up. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks are plain bit sets

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
  }
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  static constexpr LayerMask Layer(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
  }

  // Index of a named layer, or -1 if no layer has that name.
  static int NameToLayer(std::string_view name);
  // Name of a layer, or "" if it has none (or is out of range).
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  template <class... N>
  static LayerMask GetMask(const N&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Names a layer (the game's own layers). Refuses an index outside 0..31 or a name already used
  // by another layer; renaming a layer to "" frees its name.
  static bool DefineLayer(int layer, std::string name);

  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask&) const = default;
};

// What queries hit unless told otherwise: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << 2));

}  // namespace engine
