#pragma once
// One press of the primary pointer, read frame by frame, as the hands and the aim pivot take it.
//
// A press begins only on a frame where no UI element lies under the pointer: while the finger stays
// down on a button nothing begins, and if it slides off, the press begins on that frame. It is held
// every frame the finger stays down (the first one included) and ends on the frame it lifts (a
// frame may see it held and lifted when a quick tap falls between two samples).
//
//   const PointerPress::Frame f = _press.Read(GetRuntime(), _graphicRaycaster.Get());
//   if (f.began) ...; if (f.held) ...; if (f.ended) ...;
#include "engine/core/Math.hpp"

namespace engine {
class GraphicRaycaster;
class Runtime;
}  // namespace engine

namespace coldsnap {

class PointerPress {
 public:
  struct Frame {
    engine::Vec3 input{0.0f};  // the pointer divided by the screen size (x, y in 0..1, z 0)
    bool began = false;
    bool held = false;
    bool ended = false;
  };

  // This frame's reading. `caster`: the authored graphic ray caster, or null to ask every canvas the
  // UI system knows. Without Input nothing happens.
  Frame Read(const engine::Runtime& runtime, const engine::GraphicRaycaster* caster);

  bool IsDown() const { return _down; }
  // Forgets a press in progress without an end (the reader was switched off).
  void Reset() { _down = false; }

 private:
  bool _down = false;
};

}  // namespace coldsnap
