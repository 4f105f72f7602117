#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Appends a quad (corners bottom-left, top-left, top-right, bottom-right) to the last run when it
// draws with the same program, texture and blending, else to a new run.
void AppendQuad(UiMesh& out, const UiVertex (&c)[4], UiProgram program, UiTextureRef texture, bool blend) {
  if (out.commands.empty() || out.commands.back().program != program || !(out.commands.back().texture == texture) ||
      out.commands.back().blend != blend)
    out.commands.push_back(UiDrawCommand{program, texture, static_cast<std::uint32_t>(out.vertices.size()), 0, blend});
  for (int i : {0, 1, 2, 0, 2, 3}) out.vertices.push_back(c[i]);
  out.commands.back().count += 6;
}

// Nothing of the quad can show: its colour and (where it has one) its outline are fully transparent.
bool Invisible(const UiVertex* const (&c)[4]) {
  for (const UiVertex* v : c)
    if (v->color.a > 0 || (v->shape.w > 0 && v->outline.a > 0)) return false;
  return true;
}

// The same quad over a part of it: `s` runs from the bottom-left corner to the bottom-right one, `t`
// to the top-left one. Every attribute a shape quad interpolates is affine over it (checked by the
// caller), so the part's pixels see the values the whole quad gave them.
UiVertex Part(const UiVertex& bl, const UiVertex& tl, const UiVertex& br, float s, float t, Vec2 position) {
  UiVertex v = bl;
  v.position = position;
  v.uv = bl.uv + s * (br.uv - bl.uv) + t * (tl.uv - bl.uv);
  v.local = bl.local + s * (br.local - bl.local) + t * (tl.local - bl.local);
  v.color = bl.color + s * (br.color - bl.color) + t * (tl.color - bl.color);
  v.outline = bl.outline + s * (br.outline - bl.outline) + t * (tl.outline - bl.outline);
  return v;
}

// Cuts a large upright shape into its rim (drawn as before) and its inside (flat). False, with
// nothing appended, when the quad does not qualify or its inside is too small to pay.
bool AppendCut(UiMesh& out, const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br, float minInsidePixels) {
  if (ProgramFor(bl) != UiProgram::Shape) return false;
  for (const UiVertex* v : {&tl, &tr, &br})
    if (v->shape != bl.shape || v->fill != bl.fill || v->mode != bl.mode) return false;
  // Upright on the screen and in the shape's own space, colours varying at most from bottom to top.
  if (bl.position.x != tl.position.x || br.position.x != tr.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y)
    return false;
  if (bl.local.x != tl.local.x || br.local.x != tr.local.x || bl.local.y != br.local.y || tl.local.y != tr.local.y) return false;
  if (bl.color != br.color || tl.color != tr.color || bl.outline != br.outline || tl.outline != tr.outline) return false;
  const Vec2 p0 = bl.position, p1 = tr.position;
  const Vec2 l0 = bl.local, l1 = tr.local;
  const Vec2 pixels = glm::abs(p1 - p0), units = glm::abs(l1 - l0);
  if (pixels.x < 1 || pixels.y < 1 || units.x <= 0 || units.y <= 0) return false;
  // Inside the rounded box shrunk by this margin, the shape's coverage and its outline's are both
  // exactly full: the distance to the edge is below -(outline + smoothing), where the smoothing is at
  // most 0.75 × (|dFdx| + |dFdy|) of a distance that changes by one unit per unit (1.5 pixels'
  // worth), or a shadow's blur. Two pixels' worth covers it with room.
  const float perPixel = std::max(units.x / pixels.x, units.y / pixels.y);
  const float soft = bl.fill.w > 1.5f ? std::max(bl.fill.x, 0.0f) : 0.0f;
  const float margin = std::max({bl.shape.z, bl.shape.w, soft, 0.0f}) + 2.0f * perPixel;
  const Vec2 half{bl.shape.x, bl.shape.y};
  // The inside as fractions of the quad (s along x, t along y), clipped to it.
  auto fractions = [](float lo, float hi, float from, float to, float& a, float& b) {
    a = std::clamp((lo - from) / (to - from), 0.0f, 1.0f);
    b = std::clamp((hi - from) / (to - from), 0.0f, 1.0f);
    if (a > b) std::swap(a, b);
  };
  float sa = 0, sb = 0, ta = 0, tb = 0;
  fractions(-half.x + margin, half.x - margin, l0.x, l1.x, sa, sb);
  fractions(-half.y + margin, half.y - margin, l0.y, l1.y, ta, tb);
  if (half.x - margin <= -half.x + margin || half.y - margin <= -half.y + margin) return false;
  if ((sb - sa) * pixels.x * (tb - ta) * pixels.y < minInsidePixels) return false;

  // Shared break positions: neighbouring parts meet on identical coordinates, so every pixel is
  // covered exactly once.
  const float xs[4] = {p0.x, p0.x + sa * (p1.x - p0.x), p0.x + sb * (p1.x - p0.x), p1.x};
  const float ys[4] = {p0.y, p0.y + ta * (p1.y - p0.y), p0.y + tb * (p1.y - p0.y), p1.y};
  const float ss[4] = {0, sa, sb, 1}, ts[4] = {0, ta, tb, 1};
  auto emit = [&](int x0, int x1, int y0, int y1, bool inside) {
    if (ss[x0] >= ss[x1] || ts[y0] >= ts[y1]) return;
    UiVertex c[4];
    const int cx[4] = {x0, x0, x1, x1}, cy[4] = {y0, y1, y1, y0};
    for (int i = 0; i < 4; ++i) c[i] = Part(bl, tl, br, ss[cx[i]], ts[cy[i]], {xs[cx[i]], ys[cy[i]]});
    if (!inside) return AppendQuad(out, c, UiProgram::Shape, {}, true);
    bool opaque = true;
    for (UiVertex& v : c) {
      v.mode = static_cast<float>(UiDrawMode::Flat);
      opaque = opaque && v.color.a >= 1;
    }
    AppendQuad(out, c, UiProgram::Flat, {}, !opaque);
  };
  emit(0, 3, 0, 1, false);  // bottom
  emit(0, 1, 1, 2, false);  // left
  emit(2, 3, 1, 2, false);  // right
  emit(0, 3, 2, 3, false);  // top
  emit(1, 2, 1, 2, true);
  return true;
}

}  // namespace

void BuildUiDrawList(const UiMesh& mesh, std::uint32_t firstVertex, UiMesh& out, const UiDrawListOptions& options) {
  out.Clear();
  for (const UiDrawCommand& cmd : mesh.commands) {
    const std::uint32_t end = cmd.first + cmd.count;
    for (std::uint32_t q = std::max(cmd.first, firstVertex); q + 6 <= end; q += 6) {
      const UiVertex* v = &mesh.vertices[q];  // corners 0, 1, 2 then 0, 2, 3
      const UiVertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[5];
      if (Invisible({&bl, &tl, &tr, &br})) continue;
      if (options.cutInsides && AppendCut(out, bl, tl, tr, br, options.minInsidePixels)) continue;
      const UiVertex c[4] = {bl, tl, tr, br};
      AppendQuad(out, c, cmd.program, cmd.texture, true);
    }
  }
}

}  // namespace engine
