#pragma once
// Fades and gates a whole UI subtree: alpha multiplies every graphic below; a non-interactable
// group disables the buttons below; a group that does not block raycasts makes its graphics
// invisible to the ray caster. Groups nest (alpha multiplies, the flags AND together).
#include "engine/scene/Behaviour.hpp"

namespace engine {

class CanvasGroup final : public Behaviour {
 public:
  // Tween target.
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

  // Combined over `object` and its parents (enabled groups only).
  static float GroupAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
