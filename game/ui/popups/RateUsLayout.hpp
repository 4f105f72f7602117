#pragma once
// The rating popup's layout: the dimmed screen, the panel with its five stars, the thank-you line
// and the close button (GameUiLayout lists it among the views).
namespace engine {
class RectTransform;
}

namespace coldsnap {

class RateUsPopup;

class RateUsLayout {
 public:
  // Fills `p`, the popup's full-screen rectangle.
  static void Build(RateUsPopup& popup, engine::RectTransform& p);
};

}  // namespace coldsnap
