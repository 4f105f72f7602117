/*
 * Builds the main menu's widgets under the menu's own rectangle and hands the panel handles to
 * those it wires, relabels or animates. The full-screen tap target is created first so that the
 * buttons made after it lie on top and receive their own taps. The gold counter gets its
 * references here and is not kept by the menu.
 */
#include "game/ui/panels/MainMenuLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/UIGoldPanel.hpp"
#include "game/ui/panels/MainMenuPanel.hpp"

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

void MainMenuLayout::Build(MainMenuPanel& menu) {
  // The menu's object must already carry a RectTransform, because the result is dereferenced at
  // once.
  RectTransform& r = *menu.GetGameObject().GetComponent<RectTransform>();
  // The tap target covers the screen behind everything else of the menu.
  Image& tapImage = Box(r, "TapToStart", {0, 0}, {0, 0}, Sprite::Rect(), Color{0, 0, 0, 0});
  tapImage.Rect().Stretch();
  auto& tap = tapImage.GetGameObject().AddComponent<engine::Button>();
  // The target is fully transparent, so there is nothing for a pressed or highlighted state to
  // tint.
  tap.SetTransition(engine::Button::Transition::None);
  menu._tapToStartButton = Handle<engine::Button>(&tap);

  Image& ribbon = Box(r, "LevelRibbon", {760, 190}, {0, 480}, Chunky(60).WithGradient(Color::White(), {0.75f, 0.85f, 1, 1}), kIce);
  // The ribbon lies over the tap target; without this it would swallow taps meant to start the
  // level.
  ribbon.SetRaycastTarget(false);
  menu._levelId = Handle<Text>(&Label(ribbon.Rect(), "LevelId", "LEVEL 1", 110));

  RectTransform& prompt = Rect(r, "TapToStartText", {800, 260}, {0, -330});  // above the raised gloves
  IconAt(prompt, kHandPointer, 110, {0, 70}, Color::White());
  LabelAt(prompt, "Caption", "TAP TO START", 96, {800, 120}, {0, -70});
  // The handle points at the parent of icon and caption, so one scale tween pulses both.
  menu._taptoStartText = Handle<RectTransform>(&prompt);

  auto& settings = Btn(r, "SettingsButton", {150, 150}, {115, -280}, kNavyLight, "", kGear, 80, {0, 1});
  menu._settingsButton = Handle<engine::Button>(&settings);
  // MainMenuPanel::Open slides the button in and ends at {-115, -280} as well; moving it here
  // alone would last only until the menu opens.
  auto& shop = Btn(r, "ShopButton", {170, 170}, {-115, -280}, kGreen, "", kCart, 84, {1, 1});
  menu._shopButton = Handle<engine::Button>(&shop);
  menu._shopButtonRectTransform = Handle<RectTransform>(&shop.Rect());
  // As a child of the shop button the mark travels with it during the slide. It takes no raycasts,
  // so a tap on it reaches the button.
  Image& mark = Box(shop.Rect(), "ShopMark", {64, 64}, {70, 70}, Sprite::Circle().WithOutline(5, kInk), kRed);
  mark.SetRaycastTarget(false);
  Label(mark.Rect(), "Text", "!", 48);
  // Stored as a plain Behaviour, since the panel only switches it on and off and never needs the
  // image.
  menu._shopNotificationIndicator = Handle<engine::Behaviour>(&mark);

  RectTransform& goldBox = Rect(r, "GoldCounter", {330, 110}, {0, -280}, {0.5f, 1});
  Text& gold = GoldPill(goldBox, {0, 0}, {0.5f, 0.5f});
  auto& counter = goldBox.GetGameObject().AddComponent<UIGoldPanel>();
  counter._goldText = Handle<Text>(&gold);
  counter._panel = Handle<RectTransform>(&goldBox);
}

}  // namespace coldsnap
