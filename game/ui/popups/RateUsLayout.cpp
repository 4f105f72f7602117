/*
 * Builds the rating popup's parts and gives the popup handles to the ones it uses. The stars are
 * added from left to right, and that order must stay, because RateUsPopup takes a star's index in
 * the list as the rating.
 */
#include "game/ui/popups/RateUsLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/popups/RateUsPopup.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Vec2;
using namespace ui_style;
using namespace layout_kit;

void RateUsLayout::Build(RateUsPopup& popup, RectTransform& p) {
  Box(p, "Dim", {0, 0}, {0, 0}, Sprite::Rect(), Color{0, 0, 0, 0.6f}).Rect().Stretch();
  Image& panel = Box(p, "Panel", {940, 640}, {0, 0}, Chunky(70).WithGradient(Color::White(), {0.85f, 0.9f, 1, 1}), kNavyLight);
  Text& title = LabelAt(panel.Rect(), "Title", "DO YOU LIKE COLDSNAP?", 72, {860, 120}, {0, 200});
  popup._title = Handle<RectTransform>(title.GetComponentInParent<RectTransform>(true));
  for (int i = 0; i < 5; ++i) {
    // Indices 0 to 4 give x = -330, -165, 0, 165 and 330, centred on the panel with gaps of 15
    // between stars 150 wide.
    auto& star = Btn(panel.Rect(), "Star", {150, 150}, {(i - 2) * 165.0f, 10}, kNavy, "", kStar, 96);
    star.GetGameObject().GetComponentInChildren<Text>(true)->SetColor(kGold);
    popup._starButtons.emplace_back(&star);
  }
  Text& thanks = LabelAt(panel.Rect(), "ThankYou", "THANK YOU!", 72, {800, 110}, {0, -180}, kGold);
  // Stays hidden until OnStar shows it for a low rating.
  thanks.GetGameObject().SetActive(false);
  popup._thankYouText = Handle<Text>(&thanks);
  auto& close = Btn(panel.Rect(), "Close", {110, 110}, {-10, -10}, kRed, "", kXmark, 64, {1, 1});
  popup._closeButton = Handle<engine::Button>(&close);
}

}  // namespace coldsnap
