#pragma once
// The level success panel's layout: the dark overlay, the cleared level's heading, the gold
// counter, and the reward screens of both flows (GameUiLayout lists it among the views).
namespace engine {
class RectTransform;
}

namespace coldsnap {

class LevelSuccessPanel;

class LevelSuccessLayout {
 public:
  // Fills `panel`'s full-screen rectangle.
  static void Build(LevelSuccessPanel& panel, engine::RectTransform& root);
};

}  // namespace coldsnap
