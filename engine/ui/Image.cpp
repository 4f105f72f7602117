/*
 * Turns the sprite and fill settings into one quad, with a shadow quad ahead of it when the sprite
 * has one and no fill method is set. Straight fills shrink the quad itself, while a radial fill
 * keeps it whole and passes the cut along in the vertices. Shape coordinates and the gradient
 * refer to the full rectangle, so a partial fill crops the picture and does not squash it.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

void Image::SetFillAmount(float amount) {
  // clamp does not turn NaN into a number, and a stored NaN would differ from itself and count as
  // a change on every call.
  const float a = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (a != fillAmount_) fillAmount_ = a, Changed();
}

void Image::Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const {
  const UiRect full = Rect().Rect();
  const Vec2 size = full.Size();
  if (size.x <= 0 || size.y <= 0) return;
  UiRect r = full;
  Vec4 fill{1, 0, 1, 0};
  if (fillMethod_ != FillMethod::None && fillAmount_ <= 0) return;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // With x from -100 to 100 and an amount of 0.25, Right leaves 50 to 100 and any other origin
      // leaves -100 to -50.
      if (fillOrigin_ == FillOrigin::Right) r.min.x = r.max.x - size.x * fillAmount_;
      else r.max.x = r.min.x + size.x * fillAmount_;
      break;
    case FillMethod::Vertical:
      if (fillOrigin_ == FillOrigin::Top) r.min.y = r.max.y - size.y * fillAmount_;
      else r.max.y = r.min.y + size.y * fillAmount_;
      break;
    case FillMethod::Radial360: {
      if (fillAmount_ >= 1) break;
      float start = -kPi / 2;  // Bottom
      if (fillOrigin_ == FillOrigin::Right) start = 0;
      else if (fillOrigin_ == FillOrigin::Top) start = kPi / 2;
      else if (fillOrigin_ == FillOrigin::Left) start = kPi;
      // Amount, start angle in radians and direction; the last component tells the uses apart: 0
      // for no radial cut, 1 here, 2 for the shadow, which puts its blur first.
      fill = {fillAmount_, start, clockwise_ ? -1.0f : 1.0f, 1};
      break;
    }
    case FillMethod::None:
      break;
  }

  const Color base = DrawColor(groupAlpha);
  const Vec2 centre = full.Center();
  const Vec2 half = size * 0.5f;
  float radius = 0;
  // Capped at half the shorter side: a 100 by 40 rectangle asking for 30 gets 20.
  if (sprite_.shape == Sprite::Shape::RoundedRectangle) radius = std::min(sprite_.cornerRadius, std::min(half.x, half.y));
  if (sprite_.shape == Sprite::Shape::Circle) radius = std::min(half.x, half.y);
  if (sprite_.shadow && fillMethod_ == FillMethod::None) {
    // Grown by the blur so the soft edge is not clipped by the quad.
    const float b = std::max(sprite_.shadowBlur, 0.0f);
    const UiRect s{full.min + sprite_.shadowOffset - Vec2(b), full.max + sprite_.shadowOffset + Vec2(b)};
    const Vec2 sp[4] = {s.min, {s.min.x, s.max.y}, s.max, {s.max.x, s.min.y}};
    Color sc = sprite_.shadowColor;
    // Only the alpha is taken over, so the shadow fades with the image but keeps its own hue; the
    // outline below does the same.
    sc.a *= base.a;
    UiVertex sv[4];
    for (int i = 0; i < 4; ++i)
      sv[i] = UiVertex{Vec2(toScreen * Vec3(sp[i], 1)), Vec2(0), sp[i] - (centre + sprite_.shadowOffset), Vec4(half, radius, 0), sc.ToVec4(),
                       Vec4(0), Vec4(b, 0, 0, 2), static_cast<float>(UiDrawMode::Shape)};
    if (sprite_.shape == Sprite::Shape::Circle)
      for (auto& vx : sv) vx.shape.x = vx.shape.y = radius;
    mesh.AddQuad(sv);
  }
  const Vec2 pts[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  UiVertex v[4];
  for (int i = 0; i < 4; ++i) {
    Color c = base;
    if (sprite_.gradient) {
      const float t = (pts[i].y - full.min.y) / size.y;  // 0 bottom, 1 top
      c = base * Lerp(sprite_.gradientBottom, sprite_.gradientTop, t);
    }
    Color oc = sprite_.outlineColor;
    oc.a *= base.a;
    v[i] = UiVertex{Vec2(toScreen * Vec3(pts[i], 1)), Vec2(0), pts[i] - centre, Vec4(half, radius, sprite_.outlineWidth),
                    c.ToVec4(), oc.ToVec4(), fill, static_cast<float>(UiDrawMode::Shape)};
  }
  // A circle in a non-square rectangle stays round: its SDF uses a square of the shorter side.
  if (sprite_.shape == Sprite::Shape::Circle)
    for (auto& vx : v) vx.shape.x = vx.shape.y = radius;
  mesh.AddQuad(v);
}

}  // namespace engine
