#pragma once
// The outfit of each of the fifteen enemy skins: colours and a few accessories. The body shape
// (Fat, Medium, Skinny) comes from the skin's type asset.
#include "engine/core/Math.hpp"
#include "game/enemies/SkinType_SO.hpp"

namespace coldsnap {

enum class Headwear { Hair, Bald, Cap, Beanie, Headband, FlatCap };

struct SkinPalette {
  engine::Color skin;
  engine::Color hair;
  engine::Color top;
  engine::Color accent;  // collar, stripes, belt
  engine::Color bottom;
  engine::Color shoes;
  Headwear headwear = Headwear::Hair;
  engine::Color hat;
  bool longSleeves = true;
  bool stripes = false;    // bands across the chest and belly
  bool sunglasses = false;

  // The outfit of `skin`; an unknown value (a damaged asset) answers the first skin's.
  static const SkinPalette& For(SkinEnum skin);
};

}  // namespace coldsnap
