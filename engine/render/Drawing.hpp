#pragma once
// Whether what only makes a picture (particles' motion, a cosmetic pose) needs computing.
namespace engine {

class Runtime;

// False only where a Renderer is installed with no window to draw in: the headless game and the
// level check. A runtime without a Renderer (a unit test) counts as drawn, so what only makes a
// picture is still computed there and its tests can see it.
bool AnythingDrawn(const Runtime& runtime);

}  // namespace engine
