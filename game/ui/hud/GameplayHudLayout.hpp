#pragma once
// The in-level displays on the gameplay panel: the stage bar, the crosshair of the shattering
// phase, the master skill button, the hint hand and the drag hint of the first levels.
namespace engine {
class RectTransform;
}

namespace coldsnap {

struct GameplayHudLayout {
  static void Build(engine::RectTransform& gameplayPanel);

 private:
  static void BuildStageProgress(engine::RectTransform& hud);
  static void BuildCrosshair(engine::RectTransform& hud);
  static void BuildSkillButton(engine::RectTransform& hud);
  static void BuildTutorialHand(engine::RectTransform& hud);
  static void BuildSwerveTutorial(engine::RectTransform& hud);
};

}  // namespace coldsnap
