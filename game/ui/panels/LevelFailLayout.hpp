#pragma once
// The level failed panel's layout: the dark red overlay, the "FAILED!" heading, SKIP LEVEL and
// RETRY (GameUiLayout lists it among the views).
namespace engine {
class RectTransform;
}

namespace coldsnap {

class LevelFailPanel;

class LevelFailLayout {
 public:
  // Fills `f`, the panel's full-screen rectangle.
  static void Build(LevelFailPanel& panel, engine::RectTransform& f);
};

}  // namespace coldsnap
