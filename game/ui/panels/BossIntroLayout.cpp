/*
 * Builds the boss introduction's widgets in code and hands them to the panel as handles, since the
 * builder itself keeps no state. The last two assignments tie the panel to the gameplay panel in
 * both directions: it receives the health bar found there, and the gameplay panel receives a
 * handle to it.
 */
#include "game/ui/panels/BossIntroLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/UIBossHealthBar.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/UIBossPanel.hpp"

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

void BossIntroLayout::Build(UIBossPanel& panel, RectTransform& b, GameplayPanel& gameplay) {
  // The tint has zero alpha, so the overlay starts out invisible even though it is stretched over
  // the whole panel.
  Image& overlay = Box(b, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(kNavyLight, kInk), Color{1, 1, 1, 0});
  overlay.Rect().Stretch();
  Image& header = Box(b, "BossChallengeHeader", {900, 300}, {0, 1400}, Chunky(70).WithGradient(Color::White(), {1, 0.7f, 0.7f, 1}), kRed);
  IconAt(header.Rect(), kSkull, 130, {0, 60});
  LabelAt(header.Rect(), "Text", "BOSS CHALLENGE", 100, {860, 130}, {0, -75});
  Image& title = Box(b, "FreezeTheBossTitle", {860, 200}, {0, -1400}, Chunky(60), kIce);
  IconAt(title.Rect(), kSnowflake, 90, {-340, 0});
  LabelAt(title.Rect(), "Text", "FREEZE THE BOSS!", 74, {720, 180}, {50, 0}).SetWrap(false);
  panel._imgOverlay = Handle<Image>(&overlay);
  panel._bossChallangeHeader = Handle<RectTransform>(&header.Rect());
  panel._freezeTheBossTitle = Handle<RectTransform>(&title.Rect());
  // The bar is searched for once, at this moment; one added under the gameplay panel later would
  // not be linked.
  panel._uiBossHealthBar = Handle<UIBossHealthBar>(gameplay.GetGameObject().GetComponentInChildren<UIBossHealthBar>(true));
  gameplay._uiBossPanel = Handle<UIBossPanel>(&panel);
}

}  // namespace coldsnap
