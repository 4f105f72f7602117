/*
 * Creates the widgets of the upgrade offer under one root and stores handles to the ones that
 * change in the panel's private fields. The texts and positions set here are only a starting
 * state: the panel's Open writes the price, picks the backdrop, subscribes the buttons and
 * animates them. A widget the panel must reach later therefore needs its handle stored here.
 */
#include "game/ui/panels/PremiumOfferLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/panels/GlovePreview.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::Vec2;
using namespace ui_style;

namespace {
RectTransform& Fill(RectTransform& parent, const char* name, float inset = 0) {
  RectTransform& r = engine::UiBuilder::CreateRect(parent, name);
  r.Stretch(inset);
  return r;
}

// The hand's colour behind the glove: a bright disc with soft rays.
RectTransform& HandBackground(RectTransform& frame, const char* name, Color light, Color deep) {
  RectTransform& bg = Fill(frame, name);
  // Nine beams at 20 degree steps cover 0 to 160. Each beam is centred on the pivot and so points
  // both ways, which gives eighteen evenly spaced rays. At 1000 long they reach 120 past the 760
  // glow at either end.
  for (int i = 0; i < 9; ++i) {
    RectTransform& spoke = engine::UiBuilder::CreateRect(bg, "Ray");
    spoke.Place({0.5f, 0.5f}, {10, 10}, {0, 0});
    spoke.GetTransform().SetLocalEulerAngles({0, 0, 20.0f * static_cast<float>(i)});
    Box(spoke, "Beam", {44, 1000}, {0, 0}, Sprite::RoundedRect(22), Color{light.r, light.g, light.b, 0.12f}).SetRaycastTarget(false);
  }
  Box(bg, "Glow", {760, 760}, {0, 0}, Sprite::Circle(), Color{light.r, light.g, light.b, 0.35f}).SetRaycastTarget(false);
  Box(bg, "Disc", {600, 600}, {0, 0}, Sprite::Circle().WithOutline(10, kInk).WithGradient(light, deep), Color::White())
      .SetRaycastTarget(false);
  return bg;
}
}  // namespace

void PremiumOfferLayout::Build(PremiumOfferPanel& panel, RectTransform& root) {
  // The zero size is only a placeholder, since Stretch then fits the overlay to the root.
  Image& overlay = Box(root, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(kNavyLight, kInk), Color{1, 1, 1, 0.96f});
  overlay.Rect().Stretch();

  Image& ribbon = Box(root, "Title", {860, 200}, {0, 700}, Chunky(60).WithGradient(Color::White(), {1, 0.85f, 0.6f, 1}), kFire);
  ribbon.SetRaycastTarget(false);
  LabelAt(ribbon.Rect(), "Text", "FREE UPGRADE!", 100, {820, 160}, {0, 0});
  LabelAt(root, "Subtitle", "YOUR NEXT GLOVE", 64, {900, 100}, {0, 530}, kGold);

  RectTransform& frame = Rect(root, "GloveFrame", {760, 760}, {0, 90});
  // Both backdrops fill the same frame; Open turns on the one for the offered hand and turns off
  // the other.
  RectTransform& iceBg = HandBackground(frame, "IceBg", Color::FromHex(0xd8f6ff), kIce);
  RectTransform& fireBg = HandBackground(frame, "FireBg", Color::FromHex(0xffe08a), kFire);
  panel._iceBgObj = Handle<engine::GameObject>(&iceBg.GetGameObject());
  panel._fireBgObj = Handle<engine::GameObject>(&fireBg.GetGameObject());
  // The glove itself, rendered by the preview's camera; its hand's icon until the first frame is
  // drawn (and headless).
  RectTransform& rendered = Fill(frame, "GloveRender", 40);
  auto& raw = rendered.GetGameObject().AddComponent<engine::RawImage>();
  raw.SetRaycastTarget(false);
  rendered.GetGameObject().SetActive(false);
  auto& preview = frame.GetGameObject().AddComponent<GlovePreview>();
  preview._rawImage = Handle<engine::RawImage>(&raw);
  RectTransform& icon = Fill(frame, "GloveIcon", 160);
  Text& hand = Icon(icon, kHand, 300, Color::White());
  hand.SetOutline(14, kInk);
  preview._placeholder = Handle<engine::GameObject>(&icon.GetGameObject());
  panel._glovePreview = Handle<GlovePreview>(&preview);

  // The price it would cost, struck through, and what it costs here.
  RectTransform& price = Rect(root, "Price", {700, 130}, {0, -380});
  // The old price spans x -330 to 30 and the FREE label 60 to 320, so they stand side by side with
  // a gap of 30.
  RectTransform& was = Rect(price, "WasPrice", {360, 130}, {-150, 0});
  IconAt(was, kCoins, 70, {-110, 0}, kGold);
  panel._txtPrice = Handle<Text>(&LabelAt(was, "Amount", "0", 84, {240, 120}, {50, 0}, Color{0.8f, 0.82f, 0.9f, 1}));
  panel._wasPrice = Handle<engine::GameObject>(&was.GetGameObject());
  // The line is a child of the old price, so hiding that object for a glove that costs nothing
  // hides the line as well.
  Image& line = Box(was, "DiscountLine", {330, 18}, {10, 0}, Sprite::RoundedRect(9).WithOutline(4, kInk), kRed);
  line.SetRaycastTarget(false);
  line.GetTransform().SetLocalEulerAngles({0, 0, -10});
  panel._discountLineRect = Handle<RectTransform>(&line.Rect());
  Text& free = LabelAt(price, "Free", "FREE", 96, {260, 120}, {190, 0}, kGreen);
  // What is stored is the parent of the rectangle found from the text, and that is what Open
  // moves: to x 190 beside a price, or to 0 when there is none. The 190 in the label's position
  // and the one in Open have to agree.
  panel._freeLabel = Handle<RectTransform>(free.GetComponentInParent<RectTransform>(true)->ParentRect());

  auto& claim = Btn(root, "ClaimFree", {660, 190}, {0, -590}, kGreen, "CLAIM FREE", kVideo, 80);
  panel._btnClaimFree = Handle<engine::Button>(&claim);
  // Nothing here delays the decline button; Open shrinks it and lets it grow back after two
  // seconds.
  auto& lose = Btn(root, "LoseIt", {440, 120}, {0, -790}, kNavyLight, "NO, THANKS", nullptr, 56);
  panel._btnLoseIt = Handle<engine::Button>(&lose);
}

}  // namespace coldsnap
