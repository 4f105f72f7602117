#pragma once
// A sprite is a vector shape drawn by the UI shader: no bitmap assets, crisp at any size.
// Sizes are canvas units. The gradient multiplies the image colour from top to bottom.
#include "engine/core/Math.hpp"

namespace engine {

struct Sprite {
  enum class Shape { Rectangle, RoundedRectangle, Circle };

  Shape shape = Shape::Rectangle;
  float cornerRadius = 0;  // rounded rectangles; clamped to half the shorter side when drawn
  float outlineWidth = 0;  // drawn inside the edge
  Color outlineColor = Color::Black();
  bool gradient = false;
  Color gradientTop = Color::White();
  Color gradientBottom = Color::White();
  // A soft copy of the shape drawn behind it, moved by shadowOffset (canvas units, y up).
  bool shadow = false;
  Vec2 shadowOffset{0, -10};
  float shadowBlur = 8;
  Color shadowColor{0, 0, 0, 0.3f};
  bool operator==(const Sprite&) const = default;

  static Sprite Rect() { return {}; }
  static Sprite RoundedRect(float radius) {
    Sprite s;
    s.shape = Shape::RoundedRectangle;
    s.cornerRadius = radius;
    return s;
  }
  static Sprite Circle() {
    Sprite s;
    s.shape = Shape::Circle;
    return s;
  }
  Sprite WithOutline(float width, Color color) const {
    Sprite s = *this;
    s.outlineWidth = width;
    s.outlineColor = color;
    return s;
  }
  Sprite WithShadow(Vec2 offset, float blur = 8, Color color = {0, 0, 0, 0.3f}) const {
    Sprite s = *this;
    s.shadow = true;
    s.shadowOffset = offset;
    s.shadowBlur = blur;
    s.shadowColor = color;
    return s;
  }
  Sprite WithGradient(Color top, Color bottom) const {
    Sprite s = *this;
    s.gradient = true;
    s.gradientTop = top;
    s.gradientBottom = bottom;
    return s;
  }
};

}  // namespace engine
