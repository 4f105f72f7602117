#pragma once
// The in-level displays on the gameplay panel: the master skill button (and the stage bar,
// crosshair and hints as they come).
namespace engine {
class RectTransform;
}

namespace coldsnap {

struct GameplayHudLayout {
  static void Build(engine::RectTransform& gameplayPanel);

 private:
  static void BuildSkillButton(engine::RectTransform& hud);
};

}  // namespace coldsnap
