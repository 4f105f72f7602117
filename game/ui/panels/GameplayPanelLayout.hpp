#pragma once
// The gameplay panel's layout: the level-end countdown, the boss's health bar, the splash text,
// the screen-edge arrows towards enemies, the in-level displays and the gold that flies up from a
// shattered statue (GameUiLayout lists it among the views).
namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace coldsnap {

class GameplayPanel;

class GameplayPanelLayout {
 public:
  // Fills `gp`, the panel's full-screen rectangle; `canvas` is the interface's canvas, where the
  // flying gold is drawn.
  static void Build(GameplayPanel& panel, engine::RectTransform& gp, engine::Canvas& canvas);
};

}  // namespace coldsnap
