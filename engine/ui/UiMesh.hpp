#pragma once
// Geometry the UI graphics emit for the batched renderer: quads in screen pixels (origin
// bottom-left) with the data the one UI shader needs. Built headless too (cheap), never drawn there.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Font;

enum class UiDrawMode : int { Shape = 0, Glyph = 1, Texture = 2 };

struct UiTextureRef {
  const Font* atlas = nullptr;  // glyph atlas of this font
  std::uint32_t gl = 0;         // or an external GL texture (raw images)
  bool operator==(const UiTextureRef&) const = default;
  bool Empty() const { return !atlas && gl == 0; }
};

struct UiVertex {
  Vec2 position;      // pixels
  Vec2 uv;            // texture coordinates (glyphs, textures)
  Vec2 local;         // shape space: offset from the shape's centre, canvas units
  Vec4 shape;         // half width, half height, corner radius, outline width (glyphs: outline in SDF units)
  Vec4 color;
  Vec4 outline;
  Vec4 fill;          // w = 1: radial fill (amount, start angle in radians, direction +1 ccw); w = 2: soft edge of x units
  float mode;
};

struct UiDrawCommand {
  UiTextureRef texture;
  std::uint32_t first = 0;  // index of the first vertex
  std::uint32_t count = 0;  // vertices (6 per quad)
};

class UiMesh {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Appends one quad (two triangles) of corners ordered bottom-left, top-left, top-right,
  // bottom-right. Shapes join any batch; glyphs and textures split batches by texture.
  void AddQuad(const UiVertex (&corners)[4], UiTextureRef texture = {});

  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
};

}  // namespace engine
