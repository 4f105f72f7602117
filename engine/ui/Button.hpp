#pragma once
// A clickable control. The UI system clicks it when the primary pointer is pressed and released
// over it; a press that ends elsewhere, or a button that is not interactable (itself or through a
// canvas group), does not click. Its state tints the target graphic (colour-tint transition).
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class Graphic;
class RectTransform;

class Button : public Behaviour {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds, unscaled time
  };

  Event<>& OnClick() { return onClick_; }
  RectTransform& Rect() const;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Own flag, enabled, and every canvas group above allows interaction.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  // Defaults to the graphic on the button's own object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g) { target_ = g; }

  SelectionState CurrentState() const { return state_; }

  // ---- driven by the UI system each frame -----------------------------------------
  void SetPointerState(bool inside, bool pressed, bool selected);
  // Raises OnClick if interactable.
  void Press();

 protected:
  void OnEnable() override;
  // Applies the look of a state; override to tint differently.
  virtual void DoStateTransition(SelectionState state, bool instant);
  Color StateColor(SelectionState state) const;

 private:
  SelectionState Evaluate() const;
  void Refresh(bool instant);

  Event<> onClick_;
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Handle<Graphic> target_;
  bool inside_ = false, pressed_ = false, selected_ = false;
  SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
