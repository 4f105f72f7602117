#pragma once
// The picture of a shop skin ("Sprites/Shop/..."): an icon glyph on a coloured disc. Sprites are
// drawn as vector shapes, so a skin's picture is data rather than a bitmap.
#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Math.hpp"

namespace coldsnap {

struct ShopItemSprite {
  std::string Glyph;  // one Font Awesome solid glyph, UTF-8
  engine::Color GlyphColor = engine::Color::White();
  engine::Color DiscTop = engine::Color::White();
  engine::Color DiscBottom = engine::Color::White();

  static void Describe(engine::TypeBuilder<ShopItemSprite>& type);
};

}  // namespace coldsnap
