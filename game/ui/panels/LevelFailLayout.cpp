/*
 * Builds the widgets of the level failed screen and stores a handle to each one the panel later
 * uses in its private fields, which LevelFailPanel opens to this class as a friend. Texts and
 * sizes set here are the resting state: the panel rewrites the level label and starts its opening
 * animation from there.
 */
#include "game/ui/panels/LevelFailLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"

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

void LevelFailLayout::Build(LevelFailPanel& panel, RectTransform& f) {
  Image& overlay = Box(f, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient({0.45f, 0.12f, 0.2f, 1}, {0.1f, 0.03f, 0.08f, 1}),
                       Color{1, 1, 1, 0.9f});
  overlay.Rect().Stretch();
  panel._imgOverlay = Handle<Image>(&overlay);
  Image& heading = Box(f, "LevelFailed", {820, 300}, {0, 450}, Chunky(70).WithGradient(Color::White(), {1, 0.75f, 0.8f, 1}), kRed);
  panel._levelText = Handle<Text>(&LabelAt(heading.Rect(), "Level", "LEVEL 1", 80, {800, 100}, {0, 70}));
  LabelAt(heading.Rect(), "Failed", "FAILED!", 130, {800, 150}, {0, -50});
  // The panel scales this rectangle, so the level label and "FAILED!", both its children, grow
  // together with the heading.
  panel._levelFailedRectTransform = Handle<RectTransform>(&heading.Rect());
  auto& skip = Btn(f, "Skip", {640, 190}, {0, -200}, kGreen, "SKIP LEVEL", kVideo, 84);
  panel._skipButton = Handle<engine::Button>(&skip);
  auto& retry = Btn(f, "Retry", {520, 160}, {0, -440}, kIce, "RETRY", kRotate, 80);
  panel._retryButton = Handle<engine::Button>(&retry);
}

}  // namespace coldsnap
