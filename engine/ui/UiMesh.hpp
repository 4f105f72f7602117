#pragma once
// Geometry the UI graphics emit for the batched renderer: quads in screen pixels (origin
// bottom-left) with the data the one UI shader needs. Built headless too (cheap), never drawn there.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Font;

// Flat: the colour alone (no shape function). The graphics never emit it; the renderer's draw list
// uses it for the inside of large shapes, where the shape function is known to give the colour.
enum class UiDrawMode : int { Shape = 0, Glyph = 1, Texture = 2, Flat = 3 };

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

// The renderer's program for a run of quads. Each holds only the code its quads need: a software
// rasteriser runs every branch of a shader for every pixel (masking the lanes that did not take it),
// so one program for everything paid for the glyph and texture paths on every pixel of every shape.
enum class UiProgram : std::uint8_t {
  Shape,        // rounded rectangles and circles, outlines, soft shadows
  RadialShape,  // a shape cut by a radial fill amount (its angle per pixel)
  Glyph,        // distance-field glyphs with outline
  Texture,      // a plain texture times the colour
  Flat,         // the interpolated colour alone (the inside of a large shape)
  Any,          // every kind, chosen per quad (the renderer's first frames; never in a mesh)
};
inline constexpr int kUiProgramCount = 6;
// The program that draws a quad with these corners.
UiProgram ProgramFor(const UiVertex& corner);

// The quad (its six vertices: corners 0, 1, 2 then 0, 2, 3) is an upright rectangle over the whole
// of 0..`space`, with square corners and hard edges: opaque, it hides everything drawn before it.
bool IsFullScreenRect(const UiVertex* quad, Vec2 space);

struct UiDrawCommand {
  UiProgram program = UiProgram::Shape;
  UiTextureRef texture;
  std::uint32_t first = 0;  // index of the first vertex
  std::uint32_t count = 0;  // vertices (6 per quad)
  bool blend = true;        // false only for opaque flat runs: the colour replaces what is under it
};

class UiMesh {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
    version = 0;
  }
  // Appends one quad (two triangles) of corners ordered bottom-left, top-left, top-right,
  // bottom-right. A quad joins the last run when it has the same program and texture.
  void AddQuad(const UiVertex (&corners)[4], UiTextureRef texture = {});
  // Appends another mesh's quads, as if added one by one.
  void Append(const UiMesh& other);
  // The first vertex of the last quad that hides everything drawn before it over the whole of
  // 0..`space` (an opaque, unrotated plain rectangle reaching every edge), or none.
  std::optional<std::uint32_t> LastCover(Vec2 space) const;

  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  // Set (unique in the process) by whoever fills the whole mesh and knows when it changed
  // (UiGeometry), so a renderer can keep its upload while it stays the same; 0: unknown, drawn
  // afresh every time. Adding quads makes it unknown.
  std::uint64_t version = 0;
};

}  // namespace engine
