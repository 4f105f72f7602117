/*
 * Fades the button's graphics to the colour of its new selection state, taking the place of the
 * base class's transition.
 */
#include "game/ui/MultiGraphicButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace coldsnap {

void MultiGraphicButton::DoStateTransition(SelectionState state, bool instant) {
  // With another transition type nothing happens here, as the base version is not called.
  if (GetTransition() != Transition::ColorTint) return;
  const ColorBlock& c = Colors();
  engine::Color color = engine::Color::White();
  switch (state) {
    case SelectionState::Normal: color = c.normal; break;
    case SelectionState::Highlighted: color = c.highlighted; break;
    case SelectionState::Pressed: color = c.pressed; break;
    case SelectionState::Selected: color = c.selected; break;
    case SelectionState::Disabled: color = c.disabled; break;
  }
  // A duration of zero applies the colour without a fade.
  const float duration = instant ? 0.0f : c.fadeDuration;
  for (engine::Graphic* g : GetGameObject().GetComponentsInChildren<engine::Graphic>(false))
    if (g->IsActiveAndEnabled()) g->CrossFadeColor(color, duration, true, true);
}

}  // namespace coldsnap
