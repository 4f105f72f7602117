#pragma once
// Where the primary pointer comes from. The input service samples its source once per frame; the
// real source is fed from SDL events, the scripted one by tests and the autoplay player, so both
// go through exactly the same press/release logic.
#include "engine/core/Math.hpp"

namespace engine {

// One reading of the primary pointer. Positions are pixels, origin bottom-left, y up.
struct PointerSample {
  bool held = false;
  Vec2 position{0, 0};
  // Presses and releases that happened since the last sample, so a tap shorter than a frame is
  // still seen as one press and one release.
  int pressesSinceSample = 0;
  int releasesSinceSample = 0;
  // True while a hovering pointer (a mouse inside the window) or a finger is on the screen.
  bool present = false;
  Vec2 screenSize{540, 960};
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // Returns the current state and clears the press/release counters.
  virtual PointerSample Sample() = 0;
};

}  // namespace engine
