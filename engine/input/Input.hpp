#pragma once
// The primary pointer (left mouse button or first finger) as the game sees it, sampled once per
// frame at the start of the Input phase. Positions are pixels, origin bottom-left, y up.
// With no source set (headless) a ScriptedPointerSource stands in, so tests and the autoplay player
// drive the same path as a player: Input → UI event system → game code.
#include <functional>
#include <memory>

#include "engine/input/PointerSource.hpp"

namespace engine {

class Runtime;

class Input {
 public:
  // Sampling runs in Phase::Input at this order, ahead of the UI event system.
  static constexpr int kSampleOrder = -100;

  explicit Input(Runtime& runtime);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Replaces the pointer source; returns it so the caller can keep feeding it.
  template <class T> T& SetSource(std::unique_ptr<T> source) {
    T& ref = *source;
    source_ = std::move(source);
    ResetEdges();
    return ref;
  }
  PointerSource& Source() { return *source_; }

  bool PointerHeld() const { return held_; }
  bool PointerPressed() const { return pressed_; }    // went down this frame
  bool PointerReleased() const { return released_; }  // went up this frame
  Vec2 PointerPosition() const { return position_; }
  // False for a lifted finger or a mouse outside the window: nothing is hovered then.
  bool PointerPresent() const { return present_; }
  Vec2 ScreenSize() const { return screenSize_; }

  // Stored for the game; the primary pointer is always the first finger either way.
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // The UI answers "is there a UI element under this point"; set by the UI system.
  void SetUiQuery(std::function<bool(Vec2)> query) { uiQuery_ = std::move(query); }
  bool IsPointerOverUi() const { return uiQuery_ && uiQuery_(position_); }
  // True from the frame a press began over a UI element until the pointer is pressed again:
  // such a press belongs to the UI and is not a press for aiming.
  bool PressBeganOverUi() const { return pressOverUi_; }

  // Reads the source; the runtime hook calls this once per frame.
  void Sample();

 private:
  void ResetEdges() { pressed_ = released_ = false; }

  Runtime& runtime_;
  int hook_ = 0;
  std::unique_ptr<PointerSource> source_;
  std::function<bool(Vec2)> uiQuery_;
  bool held_ = false, pressed_ = false, released_ = false, present_ = false;
  bool pressOverUi_ = false;
  bool multiTouch_ = false;
  Vec2 position_{0, 0};
  Vec2 screenSize_{540, 960};
};

}  // namespace engine
