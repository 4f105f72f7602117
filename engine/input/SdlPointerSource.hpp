#pragma once
// The player's pointer from SDL events: the left mouse button, or the first finger down. Register
// OnEvent as a window event listener. SDL reports mouse pixels from the top-left; this flips them
// so y grows upwards. Finger events come normalised and are scaled by the window size.
#include <cstdint>

#include "engine/input/PointerSource.hpp"

union SDL_Event;

namespace engine {

class SdlPointerSource final : public PointerSource {
 public:
  explicit SdlPointerSource(Vec2 windowSize = {540, 960}) { state_.screenSize = windowSize; }

  void OnEvent(const SDL_Event& event);
  void SetScreenSize(Vec2 size) { state_.screenSize = size; }
  PointerSample Sample() override;

 private:
  void Press(Vec2 p);
  void Release(Vec2 p);
  Vec2 FromWindow(float x, float y) const { return {x, state_.screenSize.y - y}; }

  PointerSample state_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;  // the finger that is the primary pointer while fingerDown_
};

}  // namespace engine
