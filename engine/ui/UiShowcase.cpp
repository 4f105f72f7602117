/*
 * Builds a sample game screen under a canvas purely from code: a gold counter, a level title, a
 * panel with stars, a progress bar, a cooldown dial and buttons, and a settings button. Each
 * widget is created under its parent's rectangle and then placed, so parents have to come first.
 * Two small helpers give texts and icons the same dark outline. The parts a caller may want to
 * animate or listen to are handed back as pointers.
 */
#include "engine/ui/UiShowcase.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace engine {

namespace {

// The shadow drops straight down by 0.8 of the outline width, so the two grow together: an outline
// of 6 gives a drop of 4.8.
Text& Label(RectTransform& parent, const char* text, float size, Color color, float outline) {
  Text& t = UiBuilder::CreateText(parent, "Label", text, size, color);
  t.SetOutline(outline, Color::FromHex(0x0d2b52));
  t.SetShadow({0, -outline * 0.8f}, Color::FromHex(0x0d2b52, 0.8f));
  return t;
}

// The glyph strings are meant for the icon font, so the font has to be set here. The outline
// follows the size: 62 gives 4.96.
Text& Icon(RectTransform& parent, const char* glyph, float size, Color color) {
  Text& t = UiBuilder::CreateText(parent, "Icon", glyph, size, color);
  t.SetFont(FontLibrary::Icons());
  t.SetOutline(size * 0.08f, Color::FromHex(0x0d2b52));
  return t;
}

}  // namespace

// Adds to whatever the canvas already holds, so a second call makes a second set. The returned
// pointers lead to objects in the canvas's tree and are good only while those objects live.
// Without the background only the sky is left out.
UiShowcase::Objects UiShowcase::Build(Canvas& canvas, bool withBackground) {
  Objects out;
  RectTransform& root = canvas.Rect();
  if (withBackground) {
    Image& sky = UiBuilder::CreateImage(root, "Sky", Sprite::Rect().WithGradient(Color::FromHex(0x3aa0f0), Color::FromHex(0xbfe7ff)));
    sky.Rect().Stretch();
  }

  Image& pill = UiBuilder::CreateImage(root, "Gold", Sprite::RoundedRect(50).WithOutline(8, Color::FromHex(0x0d2b52)),
                                       Color(0.05f, 0.17f, 0.32f, 0.55f));
  // Hung from the top right corner by its own top right corner: 50 down plus half its height of
  // 100 puts its middle 100 below the top, level with the settings button.
  pill.Rect().Place({1, 1}, {340, 100}, {-40, -50}, {1, 1});
  RectTransform& coin = UiBuilder::CreateRect(pill.Rect(), "Coin");
  // Centred 55 from the left edge and 90 wide, the coin takes up 10 to 100 of the pill.
  coin.Place({0, 0.5f}, {90, 90}, {55, 0});
  Icon(coin, "\xEF\x94\x9E", 62, Color::FromHex(0xffd23f));  // coins
  Text& gold = Label(pill.Rect(), "1,250", 64, Color::White(), 6);
  // Gives up the 100 units on the left that the coin needs, and moves right by half of that so the
  // text is centred in the remaining 240 of 340.
  gold.Rect().SetSizeDelta({-100, 0});
  gold.Rect().SetAnchoredPosition({50, 0});

  Text& level = Label(root, "LEVEL 12", 120, Color::White(), 12);
  level.Rect().Place({0.5f, 1}, {900, 160}, {0, -260});

  Image& panel = UiBuilder::CreateImage(root, "Panel",
                                        Sprite::RoundedRect(70).WithOutline(14, Color::FromHex(0x0d2b52)).WithGradient(Color::White(), Color::FromHex(0xd6ecff)).WithShadow({0, -24}, 16, Color(0.05f, 0.17f, 0.32f, 0.35f)));
  panel.Rect().Place({0.5f, 0.5f}, {920, 1000}, {0, -60});
  Image& ribbon = UiBuilder::CreateImage(panel.Rect(), "Ribbon",
                                         Sprite::RoundedRect(40).WithOutline(10, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0xff7a59), Color::FromHex(0xe0453a)).WithShadow({0, -12}, 6, Color(0.05f, 0.17f, 0.32f, 0.4f)));
  ribbon.Rect().Place({0.5f, 1}, {700, 150}, {0, 0});
  Label(ribbon.Rect(), "FROZEN!", 100, Color::White(), 10);

  RectTransform& stars = UiBuilder::CreateRect(panel.Rect(), "Stars");
  stars.Place({0.5f, 1}, {600, 180}, {0, -220});
  auto& row = stars.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(20);
  row.SetChildAlignment(TextAnchor::MiddleCenter);
  // The middle star is larger and the third is grey, showing two of three earned. The widths 140,
  // 180 and 140 with two gaps of 20 make 500, which fits the row's 600.
  for (int i = 0; i < 3; ++i) {
    RectTransform& s = UiBuilder::CreateRect(stars, "Star");
    s.SetSizeDelta({i == 1 ? 180.0f : 140.0f, 180});
    Icon(s, "\xEF\x80\x85", i == 1 ? 160.0f : 120.0f, i < 2 ? Color::FromHex(0xffd23f) : Color::FromHex(0xb8c6d6));
  }

  Image& track = UiBuilder::CreateImage(panel.Rect(), "Track", Sprite::RoundedRect(30).WithOutline(8, Color::FromHex(0x0d2b52)),
                                        Color::FromHex(0x9fb4c8));
  track.Rect().Place({0.5f, 0.5f}, {700, 60}, {0, 30});
  Image* fill = &UiBuilder::CreateImage(track.Rect(), "Fill", Sprite::RoundedRect(30).WithOutline(8, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0x8ff0ff), Color::FromHex(0x25b6e6)));
  fill->Rect().Stretch();
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  // The label below is fixed text, so it has to be changed along with this amount.
  fill->SetFillAmount(0.65f);
  out.fill = fill;
  Label(track.Rect(), "65%", 48, Color::White(), 6);

  Image& dial = UiBuilder::CreateImage(panel.Rect(), "Cooldown", Sprite::Circle().WithOutline(8, Color::FromHex(0x0d2b52)), Color::FromHex(0x9fb4c8));
  dial.Rect().Place({0.5f, 0.5f}, {150, 150}, {0, -130});
  Image& arc = UiBuilder::CreateImage(dial.Rect(), "Arc", Sprite::Circle(), Color::FromHex(0x25b6e6));
  // An inset of 14 on each side leaves the arc 122 of the dial's 150, and the hub's inset of 30
  // leaves 90. The hub covers the arc's middle, so a ring 16 wide remains.
  arc.Rect().Stretch(14);
  arc.SetFillMethod(Image::FillMethod::Radial360);
  arc.SetFillOrigin(Image::FillOrigin::Top);
  // 0.7 of a full turn is 252 degrees, counted from the top.
  arc.SetFillAmount(0.7f);
  out.cooldown = &arc;
  Image& hub = UiBuilder::CreateImage(dial.Rect(), "Hub", Sprite::Circle(), Color::FromHex(0x3a6fa8));
  hub.Rect().Stretch(30);
  Icon(dial.Rect(), "\xEF\x8B\x9C", 80, Color::White());  // snowflake

  Button& cont = UiBuilder::CreateButton(panel.Rect(), "Continue",
                                         Sprite::RoundedRect(55).WithOutline(12, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0x7ee06a), Color::FromHex(0x2f9e3a)).WithShadow({0, -14}, 4, Color(0.05f, 0.17f, 0.32f, 0.5f)));
  // At 560 wide and centred on 110 it spans -170 to 390 about the panel's middle. The locked
  // button spans -410 to -190, which leaves a gap of 20; a change to either width or offset has to
  // keep them apart.
  cont.Rect().Place({0.5f, 0}, {560, 170}, {110, 120});
  Label(cont.Rect(), "CONTINUE", 84, Color::White(), 9);
  out.continueButton = &cont;

  Button& locked = UiBuilder::CreateButton(panel.Rect(), "Locked",
                                           Sprite::RoundedRect(55).WithOutline(12, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0xffd66b), Color::FromHex(0xf29c1f)).WithShadow({0, -14}, 4, Color(0.05f, 0.17f, 0.32f, 0.5f)));
  locked.Rect().Place({0.5f, 0}, {220, 170}, {-300, 120});
  // The button stays in the tree and is still handed back, so a caller can make it interactable
  // later.
  locked.SetInteractable(false);
  out.lockedButton = &locked;
  Icon(locked.Rect(), "\xEF\x80\xA3", 64, Color::White());  // lock

  Button& gear = UiBuilder::CreateButton(root, "Settings", Sprite::Circle().WithOutline(10, Color::FromHex(0x0d2b52)).WithShadow({0, -10}, 4, Color(0.05f, 0.17f, 0.32f, 0.4f)), Color::FromHex(0x5a7da8));
  // Mirrors the gold counter in the top left corner: 35 down plus half of 130 puts its middle at
  // the same 100 below the top.
  gear.Rect().Place({0, 1}, {130, 130}, {40, -35}, {0, 1});
  Icon(gear.Rect(), "\xEF\x80\x93", 76, Color::White());  // gear
  return out;
}

}  // namespace engine
