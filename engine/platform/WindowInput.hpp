#pragma once
// Connects a window's SDL events to the game's input: the primary pointer (an SdlPointerSource
// on the runtime's Input, installed if missing) and the debug overlay when one is installed (F1, and
// ImGui's own input while it is shown). A press the overlay takes is kept from the game; releases
// always reach it, so the pointer never sticks down.
//   window.Create(...); WindowInput::Connect(runtime, window);
namespace engine {

class Runtime;
class Window;
class SdlPointerSource;

class WindowInput {
 public:
  static SdlPointerSource& Connect(Runtime& runtime, Window& window);
};

}  // namespace engine
