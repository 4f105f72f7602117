/*
 * Creates the settings view in code and hands its parts to SettingsPanel, whose private handles it
 * fills as a friend. Build makes the view object first, then the backgrounds, the top row and a
 * card with switches, privacy button and page links. No click is wired here:
 * SettingsPanel::Initialize subscribes to the handles, so they must be set before it runs. Some
 * child names matter too, because the panel finds texts by them when it repaints a switch.
 */
#include "game/ui/panels/SettingsLayout.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MenuGlyphs.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/panels/SettingsPanel.hpp"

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

const Color kOff = Color::FromHex(0x7d8bb0);

// The button component is added to the object that carries the image, so the returned button's
// Rect() is the box into which callers put icons and labels.
MultiGraphicButton& Button(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, Color color, const Sprite& sprite) {
  Image& img = Box(parent, name, size, pos, sprite, color);
  return img.GetGameObject().AddComponent<MultiGraphicButton>();
}

// A big square switch: its glyph, its name and its state ("ON" / "OFF") under it.
MultiGraphicButton& Toggle(RectTransform& parent, const char* name, const std::string& caption, Vec2 pos) {
  // The sprite runs from white to light grey, and the green is only the image colour.
  // SettingsPanel::Paint can therefore recolour the switch without a new sprite.
  auto& b = Button(parent, name, {340, 340}, pos, kGreen, Chunky(70).WithGradient(Color::White(), {0.8f, 0.8f, 0.85f, 1}));
  // A starting glyph for both switches. The first repaint puts kVibrate on the vibration switch.
  IconAt(b.Rect(), kVolumeOn, 140, {0, 50});
  LabelAt(b.Rect(), "Caption", caption, 58, {320, 80}, {0, -75});
  // SettingsPanel::Paint looks for a text whose parent is called "State". Under another name the
  // caption would stay "ON" whatever the setting.
  LabelAt(b.Rect(), "State", "ON", 48, {320, 70}, {0, -135}, kInk).SetOutline(0, kInk);
  return b;
}

// A round link button with its caption under it.
MultiGraphicButton& Link(RectTransform& parent, const char* name, const char* glyph, const std::string& caption, float x,
                         Color color) {
  auto& b = Button(parent, name, {140, 140}, {x, -330}, color, Sprite::Circle().WithOutline(7, kInk).WithShadow({0, -10}, 8));
  Icon(b.Rect(), glyph, 64);
  LabelAt(b.Rect(), "Caption", caption, 30, {180, 50}, {0, -105});
  return b;
}

}  // namespace

void SettingsLayout::Build(RectTransform& canvas, std::vector<Handle<UIView>>& views) {
  RectTransform& r = engine::UiBuilder::CreateRect(canvas, "SettingsPanel");
  r.Stretch();
  SettingsPanel& settings = r.GetGameObject().AddComponent<SettingsPanel>();
  r.GetGameObject().SetActive(false);  // every view starts hidden and appears when opened
  views.emplace_back(&settings);

  // Two backgrounds: a dim over the level (unused) and the solid one the panel shows.
  Image& overlay = Box(r, "BgOverlay", {0, 0}, {0, 0}, Sprite::Rect(), Color{0, 0, 0, 0.6f});
  overlay.Rect().Stretch();
  Image& solid = Box(r, "BgSolid", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(Color::FromHex(0x2e4482), Color::FromHex(0x121c3d)),
                     Color::White());
  solid.Rect().Stretch();
  // The handles point to the whole objects, not the images, since SettingsPanel::Installer turns
  // one background off and the other on with SetActive.
  settings._bgOverlay = Handle<engine::GameObject>(&overlay.GetGameObject());
  settings._bgSolid = Handle<engine::GameObject>(&solid.GetGameObject());

  auto& back = Button(r, "BackButton", {150, 150}, {115, -150}, kNavyLight, Chunky(52));
  // Anchored to the top left corner, so the button keeps its distance from that corner whatever
  // the canvas size.
  back.Rect().SetAnchors({0, 1}, {0, 1});
  Icon(back.Rect(), kArrowLeft, 70);
  settings._backButton = Handle<engine::Button>(&back);
  Text& title = LabelAt(r, "Title", "SETTINGS", 110, {700, 150}, {0, -150}, kGold);
  // LabelAt places the text inside a holder box. The holder has to be anchored to the top centre;
  // anchoring the text would only move it within its box.
  title.Rect().ParentRect()->SetAnchors({0.5f, 1}, {0.5f, 1});

  Image& card = Box(r, "Card", {920, 1160}, {0, -40}, Chunky(70).WithGradient(Color::FromHex(0x3b5498), Color::FromHex(0x24366b)),
                    Color::White());
  // The card is only a backdrop, so it is taken out of hit testing and doesn't catch taps itself.
  card.SetRaycastTarget(false);
  RectTransform& c = card.Rect();
  // The centres are 420 apart and each switch is 340 wide, which leaves a gap of 80 between them.
  auto& sound = Toggle(c, "SoundButton", "SOUND", {-210, 290});
  auto& haptic = Toggle(c, "HapticButton", "VIBRATION", {210, 290});
  settings._soundButton = Handle<engine::Button>(&sound);
  settings._hapticButton = Handle<engine::Button>(&haptic);
  // The looks hold plain character pointers, so their strings must outlive the panel, as literals
  // do. Sound changes glyph, colour and caption; vibration has one glyph for both states and
  // differs in colour and caption only.
  settings._soundOnSprite = {kVolumeOn, kGreen, "ON"};
  settings._soundOffSprite = {kVolumeOff, kOff, "OFF"};
  settings._hapticOnSprite = {kVibrate, kGreen, "ON"};
  settings._hapticOffSprite = {kVibrate, kOff, "OFF"};

  auto& privacy = Button(c, "PrivacyButton", {640, 150}, {0, -10}, kNavyLight, Chunky(52));
  IconAt(privacy.Rect(), kShield, 66, {-230, 0});
  LabelAt(privacy.Rect(), "Caption", "PRIVACY", 64, {460, 130}, {50, 0});
  settings._privacyPolicyButton = Handle<engine::Button>(&privacy);

  LabelAt(c, "FollowUs", "FOLLOW US", 60, {700, 90}, {0, -185});
  // The five links sit 170 apart, from -340 to 340, so the row is centred on the card with 30
  // between buttons 140 wide. The places are fixed: when the panel hides a link without an
  // address, the others don't close up.
  settings._webButton = Handle<engine::Button>(&Link(c, "WebButton", kGlobe, "WEB", -340, kIce));
  settings._facebookButton = Handle<engine::Button>(&Link(c, "FacebookButton", kUsers, "FACEBOOK", -170, Color::FromHex(0x3b6fd8)));
  settings._instagramButton = Handle<engine::Button>(&Link(c, "InstagramButton", kCamera, "INSTAGRAM", 0, Color::FromHex(0xd9468f)));
  settings._youtubeButton = Handle<engine::Button>(&Link(c, "YoutubeButton", kPlay, "YOUTUBE", 170, kRed));
  settings._twitterButton = Handle<engine::Button>(&Link(c, "TwitterButton", kFeather, "TWITTER", 340, Color::FromHex(0x35a7e8)));
}

}  // namespace coldsnap
