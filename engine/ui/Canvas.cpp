/*
 * Derives the canvas scale from the screen and reference sizes, and divides the screen by it to
 * get the layout size.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Vec2 Canvas::ScreenSize() const {
  if (screen_) return *screen_;
  if (const Input* in = GetRuntime().Find<Input>()) return in->ScreenSize();
  return reference_;
}

float Canvas::ScaleFactor() const {
  const Vec2 s = ScreenSize();
  if (s.x <= 0 || s.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1.0f;
  const float kw = s.x / reference_.x, kh = s.y / reference_.y;
  if (mode_ == ScaleMode::Expand) return std::min(kw, kh);
  // Blending logarithms lets opposite ratios cancel: kw = 2 and kh = 0.5 at match 0.5 give exp(0)
  // = 1, where a plain average would give 1.25.
  return std::exp(LerpUnclamped(std::log(kw), std::log(kh), match_));
}

Vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

RectTransform& Canvas::Rect() const { return *GetGameObject().GetComponent<RectTransform>(); }

}  // namespace engine
