#pragma once
// "Is there a UI element under this screen point?" for the hands and the aim pivot: the authored
// graphic ray caster when one is set, else every canvas the UI system knows (through Input).
// Kept apart because the UI and physics headers both name a RaycastHit.
#include "engine/core/Math.hpp"

namespace engine {
class GraphicRaycaster;
class Runtime;
}  // namespace engine

namespace coldsnap {

class UiPointerQuery {
 public:
  static bool IsOverUi(const engine::GraphicRaycaster* caster, const engine::Runtime& runtime, engine::Vec2 screenPoint);
};

}  // namespace coldsnap
