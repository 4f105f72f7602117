#include "game/player/PointerPress.hpp"

#include "engine/input/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/GraphicRaycaster.hpp"  // kept out of the header: the UI and physics headers both name a RaycastHit

namespace coldsnap {

namespace {
// The authored ray caster when set, else every canvas the UI system knows.
bool IsOverUi(const engine::GraphicRaycaster* caster, const engine::Input& in, engine::Vec2 screenPoint) {
  if (caster) return !caster->Raycast(screenPoint).empty();
  return in.IsPointerOverUi();
}
}  // namespace

PointerPress::Frame PointerPress::Read(const engine::Runtime& runtime, const engine::GraphicRaycaster* caster) {
  Frame f;
  const engine::Input* in = runtime.Find<engine::Input>();
  if (!in) return f;
  const engine::Vec2 screen = in->ScreenSize();
  const engine::Vec2 p = in->PointerPosition();
  f.input = engine::Vec3(screen.x > 0 ? p.x / screen.x : 0.0f, screen.y > 0 ? p.y / screen.y : 0.0f, 0.0f);
  if (in->PointerHeld()) {
    if (!_down) {
      // Tried again every frame while the finger stays down on the UI element.
      if (IsOverUi(caster, *in, p)) return f;
      _down = true;
      f.began = true;
    }
    f.held = true;
  }
  if (in->PointerReleased() && _down) {
    _down = false;
    f.ended = true;
  }
  return f;
}

}  // namespace coldsnap
