/*
 * Derives one SelectionState from the pointer flags, the button's own flag and its canvas groups,
 * and fades the target graphic to that state's colour. SetInteractable, OnEnable and
 * SetPointerState all end in Refresh, which stores what Evaluate returns and hands it to
 * DoStateTransition. Press tests interactability again at the moment of the click instead of
 * relying on the stored state.
 */
#include "engine/ui/Button.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RectTransform& Button::Rect() const { return *GetGameObject().GetComponent<RectTransform>(); }

void Button::SetInteractable(bool v) {
  interactable_ = v;
  Refresh(false);
}

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Button::TargetGraphic() const {
  if (target_.IsSet()) return target_.Get();
  return GetGameObject().GetComponent<Graphic>();
}

Button::SelectionState Button::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order sets the priority: a selected button under the pointer shows Highlighted, and one
  // held down with the pointer moved off it falls through to Selected or Normal.
  if (pressed_ && inside_) return SelectionState::Pressed;
  if (inside_ && !pressed_) return SelectionState::Highlighted;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Button::Refresh(bool instant) {
  const SelectionState s = Evaluate();
  // An unchanged state starts no new fade, however often SetPointerState runs. OnEnable passes
  // instant so that the colour is applied even when the state equals the stored one.
  if (s == state_ && !instant) return;
  state_ = s;
  DoStateTransition(s, instant);
}

void Button::OnEnable() { Refresh(true); }

void Button::SetPointerState(bool inside, bool pressed, bool selected) {
  inside_ = inside;
  pressed_ = pressed;
  selected_ = selected;
  Refresh(false);
}

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

Color Button::StateColor(SelectionState s) const {
  switch (s) {
    case SelectionState::Normal: return colors_.normal;
    case SelectionState::Highlighted: return colors_.highlighted;
    case SelectionState::Pressed: return colors_.pressed;
    case SelectionState::Selected: return colors_.selected;
    case SelectionState::Disabled: return colors_.disabled;
  }
  return Color::White();
}

void Button::DoStateTransition(SelectionState s, bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = TargetGraphic();
  if (!g) return;
  g->CrossFadeColor(StateColor(s) * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

}  // namespace engine
