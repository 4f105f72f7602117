// The built-in player's use of the master skill button: lift the finger, tap the button's middle.
#include "engine/scene/Scene.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/ui/hud/SkillButton.hpp"

namespace coldsnap {

bool AutoplayPlayer::TapSkillButton(engine::Scene& scene) {
  SkillButton* skill = _skillButton.Get(scene);
  if (skill && !skill->GetGameObject().ActiveInHierarchy()) skill = nullptr;
  engine::Button* button = skill ? skill->GetButton() : nullptr;
  if (!button || !button->IsInteractable()) return false;
  Lift();
  const auto corners = button->Rect().ScreenCorners();
  _pointer->PressAt((corners[0] + corners[2]) * 0.5f);
  _tapFrames = 2;
  return true;
}

}  // namespace coldsnap
