/*
 * Stores quads as six vertices each, with commands naming the runs that share a program and
 * texture. Adding and appending extend the last run where they can, which keeps the draw order
 * with fewer commands. Both reset the version, so a mesh is numbered after it is filled.
 */
#include "engine/ui/UiMesh.hpp"

namespace engine {

UiProgram ProgramFor(const UiVertex& corner) {
  // The mode is stored as a float; adding 0.5 before the cut rounds it, so 1.9999 gives 2 and not
  // 1.
  switch (static_cast<UiDrawMode>(static_cast<int>(corner.mode + 0.5f))) {
    case UiDrawMode::Glyph: return UiProgram::Glyph;
    case UiDrawMode::Texture: return UiProgram::Texture;
    case UiDrawMode::Flat: return UiProgram::Flat;
    case UiDrawMode::Shape: break;
  }
  // Only a fill.w near 1 is radial: 0 and 2 both give Shape.
  return corner.fill.w > 0.5f && corner.fill.w < 1.5f ? UiProgram::RadialShape : UiProgram::Shape;
}

void UiMesh::AddQuad(const UiVertex (&c)[4], UiTextureRef texture) {
  const UiProgram program = ProgramFor(c[0]);
  // Shapes read no texture: they never split a run over one.
  if (program == UiProgram::Shape || program == UiProgram::RadialShape || program == UiProgram::Flat) texture = {};
  if (commands.empty() || commands.back().program != program || !(commands.back().texture == texture))
    commands.push_back(UiDrawCommand{program, texture, static_cast<std::uint32_t>(vertices.size()), 0});
  version = 0;
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) vertices.push_back(c[i]);
  commands.back().count += 6;
}

void UiMesh::Append(const UiMesh& other) {
  version = 0;
  const auto offset = static_cast<std::uint32_t>(vertices.size());
  for (const UiDrawCommand& c : other.commands) {
    // Runs merge only when their vertices touch: with 12 vertices here and a last run of first 6,
    // count 6, an appended run starting at 0 lands on 12 and joins it.
    if (!commands.empty() && commands.back().program == c.program && commands.back().texture == c.texture &&
        commands.back().blend == c.blend && commands.back().first + commands.back().count == offset + c.first)
      commands.back().count += c.count;
    else
      commands.push_back(UiDrawCommand{c.program, c.texture, offset + c.first, c.count, c.blend});
  }
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
}

bool IsFullScreenRect(const UiVertex* v, Vec2 space) {
  if (space.x <= 0 || space.y <= 0) return false;
  // In the order 0, 1, 2, 0, 2, 3 the last corner appears only at index 5.
  const UiVertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[5];
  if (ProgramFor(bl) != UiProgram::Shape || bl.fill.w != 0) return false;  // shadows have soft edges
  if (bl.shape.z > 0 || bl.shape.x <= 0 || bl.shape.y <= 0) return false;  // rounded corners leave gaps
  const bool upright = bl.position.x == tl.position.x && tr.position.x == br.position.x && tl.position.y == tr.position.y &&
                       bl.position.y == br.position.y;
  if (!upright) return false;
  const Vec2 lo = glm::min(bl.position, tr.position), hi = glm::max(bl.position, tr.position);
  return lo.x <= 0 && lo.y <= 0 && hi.x >= space.x && hi.y >= space.y;
}

std::optional<std::uint32_t> UiMesh::LastCover(Vec2 space) const {
  // Goes from the last quad back, so the first match hides the most: of three quads with a cover
  // in the middle, the answer is vertex 6.
  for (std::size_t q = vertices.size() / 6; q-- > 0;) {
    const UiVertex* v = &vertices[q * 6];
    bool opaque = true;
    // All four corners are tested because a gradient can fade at one of them; the outline's alpha
    // counts only where an outline has width.
    for (int c : {0, 1, 2, 5}) opaque = opaque && v[c].color.a >= 1 && (v[c].shape.w <= 0 || v[c].outline.a >= 1);
    if (opaque && IsFullScreenRect(v, space)) return static_cast<std::uint32_t>(q * 6);
  }
  return std::nullopt;
}

}  // namespace engine
