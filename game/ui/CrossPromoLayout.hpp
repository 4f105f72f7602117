#pragma once
// The screen area the cross promotion is drawn in: a plain rectangle on the left of the main
// menu, between the level ribbon and the tap-to-start prompt, handed to the scene's
// CrossPromoController.
namespace engine {
class RectTransform;
}

namespace coldsnap {

class CrossPromoLayout {
 public:
  static void Build(engine::RectTransform& canvas);
};

}  // namespace coldsnap
