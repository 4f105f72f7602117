#pragma once
// A sample screen in the game's look, for the engine demo and the rendered UI test: a coin counter,
// a settings button, a "LEVEL 12" title, a level-complete panel with a ribbon, three stars, a
// progress bar (horizontal fill), a cooldown dial (radial fill), a big "CONTINUE" button and a
// disabled one. Without the background the sky gradient is left out, so it sits over a 3D view.
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

class Canvas;

class UiShowcase {
 public:
  struct Objects {
    Handle<Button> continueButton;
    Handle<Button> lockedButton;
    Handle<Image> fill;
    Handle<Image> cooldown;
  };
  static Objects Build(Canvas& canvas, bool withBackground);
};

}  // namespace engine
