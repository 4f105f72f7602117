#pragma once
// The screen area the cross promotion is drawn in: a plain rectangle at the bottom middle of the
// main menu, under the tap-to-start prompt and between the gloves (the map takes the middle),
// handed to the scene's CrossPromoController.
namespace engine {
class RectTransform;
}

namespace coldsnap {

class CrossPromoLayout {
 public:
  static void Build(engine::RectTransform& canvas);
};

}  // namespace coldsnap
