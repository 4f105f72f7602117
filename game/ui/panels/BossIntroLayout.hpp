#pragma once
// The boss introduction's layout: the overlay, the "BOSS CHALLENGE" header and the "FREEZE THE
// BOSS!" title that slide in (GameUiLayout lists it among the views).
namespace engine {
class RectTransform;
}

namespace coldsnap {

class GameplayPanel;
class UIBossPanel;

class BossIntroLayout {
 public:
  // Fills `b`, the panel's full-screen rectangle, and joins it to the gameplay panel (built
  // before it) and the boss's health bar there.
  static void Build(UIBossPanel& panel, engine::RectTransform& b, GameplayPanel& gameplay);
};

}  // namespace coldsnap
