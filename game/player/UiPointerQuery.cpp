/*
 * Answers whether UI lies under the pointer: a given caster tests screenPoint itself, while
 * without one Input's own pointer decides, and no Input means false.
 */
#include "game/player/UiPointerQuery.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace coldsnap {

bool UiPointerQuery::IsOverUi(const engine::GraphicRaycaster* caster, const engine::Runtime& runtime,
                              engine::Vec2 screenPoint) {
  if (caster) return !caster->Raycast(screenPoint).empty();
  const engine::Input* in = runtime.Find<engine::Input>();
  return in && in->IsPointerOverUi();
}

}  // namespace coldsnap
