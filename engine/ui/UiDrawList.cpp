#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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
  // Where the distance to the edge is below -(outline + smoothing), the shape's coverage and its
  // outline's are both exactly full; the smoothing is at most 0.75 × (|dFdx| + |dFdy|) of a distance
  // that changes by one unit per unit (1.5 pixels' worth), or a shadow's blur. Two pixels' worth
  // covers it with room. Along a straight edge that distance is the distance to the edge itself, so
  // the inside reaches to `edge` from it; only within the corner radius of two edges does the
  // rounding count, there it keeps `corner` away. The inside is a cross: a column kept `corner` from
  // the left and right edges and `edge` from the top and bottom, and a row the other way round.
  const float perPixel = std::max(units.x / pixels.x, units.y / pixels.y);
  const float soft = bl.fill.w > 1.5f ? std::max(bl.fill.x, 0.0f) : 0.0f;
  const float edge = std::max({bl.shape.w, soft, 0.0f}) + 2.0f * perPixel;
  const float corner = std::max(bl.shape.z, edge);
  const Vec2 half{bl.shape.x, bl.shape.y};
  if (half.x <= edge || half.y <= edge) return false;
  // Breaks along each axis as fractions of the quad (s along x, t along y), clipped to it, in order:
  // the quad's side, `edge` in, `corner` in, `corner` in from the other side, `edge` in, the other side.
  auto breaks = [](float h, float e, float c, float from, float to, float (&f)[6]) {
    const float inner = std::max(h - c, 0.0f);
    const float at[4] = {-(h - e), -inner, inner, h - e};
    f[0] = 0;
    f[5] = 1;
    for (int i = 0; i < 4; ++i) f[i + 1] = std::clamp((at[i] - from) / (to - from), 0.0f, 1.0f);
    if (f[1] > f[4]) std::reverse(f + 1, f + 5);  // the quad runs right to left (or top to bottom)
  };
  float ss[6], ts[6];
  breaks(half.x, edge, corner, l0.x, l1.x, ss);
  breaks(half.y, edge, corner, l0.y, l1.y, ts);
  auto width = [](const float (&f)[6], int a, int b) { return f[b] - f[a]; };
  const float insidePixels = (width(ss, 2, 3) * width(ts, 1, 4) + (width(ss, 1, 2) + width(ss, 3, 4)) * width(ts, 2, 3)) * pixels.x * pixels.y;
  if (insidePixels < minInsidePixels) return false;

  // Shared break positions: neighbouring parts meet on identical coordinates, so every pixel is
  // covered exactly once.
  float xs[6], ys[6];
  for (int i = 0; i < 6; ++i) {
    xs[i] = i == 0 ? p0.x : i == 5 ? p1.x : p0.x + ss[i] * (p1.x - p0.x);
    ys[i] = i == 0 ? p0.y : i == 5 ? p1.y : p0.y + ts[i] * (p1.y - p0.y);
  }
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
  // The rim: the four sides' strips, and the four corners' squares between them and the cross.
  emit(0, 5, 0, 1, false);
  emit(0, 5, 4, 5, false);
  emit(0, 1, 1, 4, false);
  emit(4, 5, 1, 4, false);
  emit(1, 2, 1, 2, false);
  emit(3, 4, 1, 2, false);
  emit(1, 2, 3, 4, false);
  emit(3, 4, 3, 4, false);
  // The cross: its column, then the row's two arms.
  emit(2, 3, 1, 4, true);
  emit(1, 2, 2, 3, true);
  emit(3, 4, 2, 3, true);
  return true;
}

// A dim that can be folded into what is under it: translucent black over the whole screen, the same
// at every corner, no outline.
bool IsDim(const UiVertex* v, Vec2 space) {
  const Vec4 c = v[0].color;
  if (c.r != 0 || c.g != 0 || c.b != 0 || c.a <= 0 || c.a >= 1 || v[0].shape.w > 0) return false;
  for (int i : {1, 2, 5})
    if (v[i].color != c || v[i].shape.w > 0) return false;
  return IsFullScreenRect(v, space);
}

// The pixel box of a quad whose corners (0, 1, 2 then 0, 2, 3) are those of an upright rectangle.
struct Box {
  float x0, y0, x1, y1;
};
Box BoxOf(const UiVertex* v) {
  const Vec2 lo = glm::min(v[0].position, v[2].position), hi = glm::max(v[0].position, v[2].position);
  return {lo.x, lo.y, hi.x, hi.y};
}

// A part of the quad over a smaller box has the same pixels there: it is upright on the screen, the
// same shape at every corner, and every attribute it interpolates is affine over it.
bool Trimmable(const UiVertex* v) {
  const UiVertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[5];
  if (bl.position.x != tl.position.x || br.position.x != tr.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y)
    return false;
  for (const UiVertex* c : {&tl, &tr, &br})
    if (c->shape != bl.shape || c->fill != bl.fill || c->mode != bl.mode) return false;
  auto affine = [](auto b, auto t, auto r, auto tr) {
    const auto miss = glm::abs(tr - (t + r - b));
    const auto scale = glm::abs(b) + glm::abs(t) + glm::abs(r) + 1.0f;
    for (int i = 0; i < miss.length(); ++i)
      if (miss[i] > 1e-5f * scale[i]) return false;
    return true;
  };
  return affine(bl.uv, tl.uv, br.uv, tr.uv) && affine(bl.local, tl.local, br.local, tr.local) &&
         affine(bl.color, tl.color, br.color, tr.color) && affine(bl.outline, tl.outline, br.outline, tr.outline);
}

// Leaves out what a later opaque flat part (drawn unblended: its colour replaces everything under
// it) hides, and trims a quad that such a part hides across its whole width or height: the drop
// shadow under a panel's inside, a panel under an opaque card.
void HideCovered(UiMesh& list) {
  static thread_local std::vector<std::pair<std::uint32_t, Box>> covers;  // first vertex, box
  static thread_local UiMesh kept;
  covers.clear();
  for (const UiDrawCommand& cmd : list.commands)
    if (cmd.program == UiProgram::Flat && !cmd.blend)
      for (std::uint32_t q = cmd.first; q + 6 <= cmd.first + cmd.count; q += 6) covers.emplace_back(q, BoxOf(&list.vertices[q]));
  if (covers.empty()) return;
  kept.Clear();
  std::size_t later = 0;  // the first cover after the quad
  for (const UiDrawCommand& cmd : list.commands)
    for (std::uint32_t q = cmd.first; q + 6 <= cmd.first + cmd.count; q += 6) {
      while (later < covers.size() && covers[later].first <= q) ++later;
      const UiVertex* v = &list.vertices[q];
      const Box whole = BoxOf(v);
      Box b = whole;
      const bool trimmable = later < covers.size() && Trimmable(v);
      bool hidden = false;
      for (int pass = 0; pass < 2 && !hidden; ++pass)  // a trim may bring another cover to bear
        for (std::size_t j = later; j < covers.size() && !hidden; ++j) {
          const Box& o = covers[j].second;
          const bool acrossX = o.x0 <= b.x0 && o.x1 >= b.x1, acrossY = o.y0 <= b.y0 && o.y1 >= b.y1;
          if (acrossX && acrossY) hidden = true;
          else if (!trimmable) continue;
          else if (acrossX && o.y0 <= b.y0 && o.y1 > b.y0) b.y0 = o.y1;
          else if (acrossX && o.y1 >= b.y1 && o.y0 < b.y1) b.y1 = o.y0;
          else if (acrossY && o.x0 <= b.x0 && o.x1 > b.x0) b.x0 = o.x1;
          else if (acrossY && o.x1 >= b.x1 && o.x0 < b.x1) b.x1 = o.x0;
          hidden = hidden || b.x0 >= b.x1 || b.y0 >= b.y1;
        }
      if (hidden) continue;
      UiVertex c[4] = {v[0], v[1], v[2], v[5]};
      if (b.x0 != whole.x0 || b.y0 != whole.y0 || b.x1 != whole.x1 || b.y1 != whole.y1) {
        const UiVertex &bl = v[0], &tl = v[1], &br = v[5];
        for (UiVertex& corner : c) {
          const Vec2 at{corner.position.x == whole.x0 ? b.x0 : b.x1, corner.position.y == whole.y0 ? b.y0 : b.y1};
          const float s = (at.x - bl.position.x) / (br.position.x - bl.position.x);
          const float t = (at.y - bl.position.y) / (tl.position.y - bl.position.y);
          corner = Part(bl, tl, br, s, t, at);
        }
      }
      AppendQuad(kept, c, cmd.program, cmd.texture, cmd.blend);
    }
  std::swap(list.vertices, kept.vertices);
  std::swap(list.commands, kept.commands);
}

}  // namespace

void BuildUiDrawList(const UiMesh& mesh, std::uint32_t firstVertex, UiMesh& out, const UiDrawListOptions& options, Vec2 blackScreen) {
  const Vec2 space = blackScreen;
  out.Clear();
  // With an opaque cover first, every dim after it scales the colours of the quads before it: the
  // product of what the later dims leave, worked out from the last quad back.
  const std::size_t end = mesh.vertices.size();
  static thread_local std::vector<float> keep;  // per quad from firstVertex on; empty: nothing folded
  keep.clear();
  if (options.foldDims && firstVertex + 6 <= end) {
    const UiVertex* cover = &mesh.vertices[firstVertex];
    bool opaque = true;
    for (int c : {0, 1, 2, 5}) opaque = opaque && cover[c].color.a >= 1 && (cover[c].shape.w <= 0 || cover[c].outline.a >= 1);
    if (opaque && IsFullScreenRect(cover, space)) {
      keep.resize((end - firstVertex) / 6);
      float k = 1;
      bool any = false;
      for (std::size_t q = keep.size(); q-- > 1;) {
        const UiVertex* v = &mesh.vertices[firstVertex + q * 6];
        if (IsDim(v, space)) {
          k *= 1 - v[0].color.a;
          keep[q] = -1;  // the dim itself: left out
          any = true;
        } else {
          keep[q] = k;
        }
      }
      keep[0] = k;
      if (!any) keep.clear();
    }
  }
  for (const UiDrawCommand& cmd : mesh.commands) {
    const std::uint32_t cmdEnd = cmd.first + cmd.count;
    for (std::uint32_t q = std::max(cmd.first, firstVertex); q + 6 <= cmdEnd; q += 6) {
      const UiVertex* v = &mesh.vertices[q];  // corners 0, 1, 2 then 0, 2, 3
      UiVertex c[4] = {v[0], v[1], v[2], v[5]};
      if (!keep.empty()) {
        const float k = keep[(q - firstVertex) / 6];
        if (k < 0) continue;
        if (k < 1)
          for (UiVertex& corner : c) {
            corner.color = Vec4(Vec3(corner.color) * k, corner.color.a);
            corner.outline = Vec4(Vec3(corner.outline) * k, corner.outline.a);
          }
      }
      const UiVertex &bl = c[0], &tl = c[1], &tr = c[2], &br = c[3];
      if (Invisible({&bl, &tl, &tr, &br})) continue;
      if (options.cutInsides && AppendCut(out, bl, tl, tr, br, options.minInsidePixels)) continue;
      AppendQuad(out, c, cmd.program, cmd.texture, true);
    }
  }
  if (options.hideCovered) HideCovered(out);
}

}  // namespace engine
