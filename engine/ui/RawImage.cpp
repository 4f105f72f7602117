/*
 * Draws the rectangle as a single quad in the same vertex layout as the vector images.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/ui/UiMesh.hpp"

namespace engine {

void RawImage::Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const {
  const UiRect r = Rect().Rect();
  if (r.Size().x <= 0 || r.Size().y <= 0) return;
  const Vec4 c = DrawColor(groupAlpha).ToVec4();
  const Vec2 pts[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  // Same corner order as the points above, so the texture part lands upright on the rectangle.
  const Vec2 uvs[4] = {uv_.min, {uv_.min.x, uv_.max.y}, uv_.max, {uv_.max.x, uv_.min.y}};
  UiVertex v[4];
  // Id 0 counts as no texture, and the vertices then describe a square-cornered shape without
  // outline.
  const UiDrawMode mode = texture_ ? UiDrawMode::Texture : UiDrawMode::Shape;  // no texture: plain colour
  for (int i = 0; i < 4; ++i)
    v[i] = UiVertex{Vec2(toScreen * Vec3(pts[i], 1)), uvs[i], pts[i] - r.Center(), Vec4(r.Size() * 0.5f, 0, 0), c, Vec4(0),
                    Vec4(1, 0, 1, 0), static_cast<float>(mode)};
  mesh.AddQuad(v, texture_ ? UiTextureRef{nullptr, texture_} : UiTextureRef{});
}

}  // namespace engine
