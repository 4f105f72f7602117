/*
 * Holds the non-template helpers for the view layouts. FullScreen is also the base on which the
 * View template puts each new view.
 */
#include "game/ui/LayoutKit.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/UiStyle.hpp"

namespace coldsnap::layout_kit {

engine::RectTransform& FullScreen(engine::RectTransform& parent, const char* name) {
  engine::RectTransform& r = engine::UiBuilder::CreateRect(parent, name);
  r.Stretch();
  return r;
}

engine::Text& GoldPill(engine::RectTransform& parent, engine::Vec2 pos, engine::Vec2 anchor) {
  using namespace ui_style;
  engine::Image& pill = Box(parent, "Gold", {330, 110}, pos, Chunky(55), engine::Color{0, 0, 0, 0.45f}, anchor);
  // Measured from the middle of the pill, the coin spans -146 to -84 and the amount -70 to 150,
  // both inside the pill's ±165.
  IconAt(pill.Rect(), kCoins, 62, {-115, 0}, kGold);
  engine::RectTransform& r = Rect(pill.Rect(), "Amount", {220, 100}, {40, 0});
  engine::Text& t = Label(r, "Text", "0", 64);
  t.SetAlignment(engine::TextAnchor::MiddleCenter);
  return t;
}

}  // namespace coldsnap::layout_kit
