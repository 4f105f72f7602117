#pragma once
// A pointer driven by code: tests and the autoplay player press, move and release it between frames.
#include "engine/input/PointerSource.hpp"

namespace engine {

class ScriptedPointerSource final : public PointerSource {
 public:
  explicit ScriptedPointerSource(Vec2 screenSize = {540, 960}) { state_.screenSize = screenSize; }

  void PressAt(Vec2 pixels);
  void MoveTo(Vec2 pixels);
  void Release();
  void ReleaseAt(Vec2 pixels) {
    MoveTo(pixels);
    Release();
  }
  // The pointer leaves the screen (no hover).
  void Leave() { state_.present = state_.held; }
  void SetScreenSize(Vec2 size) { state_.screenSize = size; }

  PointerSample Sample() override;

 private:
  PointerSample state_;
};

}  // namespace engine
