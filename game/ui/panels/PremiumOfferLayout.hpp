#pragma once
// The upgrade offer's layout: a dark screen with the title, the offered glove live in a large frame
// over the hand's colour, the struck-through price, the pulsing claim button and, later, the
// decline button.
namespace engine {
class RectTransform;
}

namespace coldsnap {

class PremiumOfferPanel;

class PremiumOfferLayout {
 public:
  // Fills `panel`'s full-screen rectangle.
  static void Build(PremiumOfferPanel& panel, engine::RectTransform& root);
};

}  // namespace coldsnap
