#include "game/ui/hud/GameplayHudLayout.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/SkillButton.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using namespace ui_style;

void GameplayHudLayout::Build(RectTransform& gameplayPanel) { BuildSkillButton(gameplayPanel); }

void GameplayHudLayout::BuildSkillButton(RectTransform& hud) {
  // Bottom right, clear of the fire hand's glove and of the aim drag's usual path.
  RectTransform& holder = Rect(hud, "SkillButtonHolder", {250, 250}, {-170, 560}, {1, 0});
  Image& ring = Box(holder, "Halo", {250, 250}, {0, 0}, Sprite::Circle(), Color{1, 1, 1, 0.25f});
  ring.SetRaycastTarget(false);
  Image& face = Box(holder, "SkillButton", {220, 220}, {0, 0}, Sprite::Circle().WithOutline(10, kInk), kIce);
  auto& button = face.GetGameObject().AddComponent<MultiGraphicButton>();
  auto& skill = face.GetGameObject().AddComponent<SkillButton>();
  Text& icon = Icon(face.Rect(), kSnowflake, 120);
  icon.SetRaycastTarget(false);
  Text& caption = LabelAt(face.Rect(), "Caption", "TAP!", 50, {220, 70}, {0, -135}, kGold);
  caption.SetRaycastTarget(false);
  skill._skillIcon = Handle<Text>(&icon);
  skill._backgroundImage = Handle<Image>(&face);
  skill._button = Handle<engine::Button>(&button);
  skill._fireSkillBg = Sprite::Circle().WithOutline(10, kInk).WithGradient(Color::FromHex(0xffe08a), Color::FromHex(0xf2542d));
  skill._iceSkillBg = Sprite::Circle().WithOutline(10, kInk).WithGradient(Color::FromHex(0xd8f6ff), Color::FromHex(0x3fb6e8));
  // A slow pulse so a waiting skill is noticed.
  engine::TweenManager& tweens = hud.GetRuntime().GetTweens();
  tweens.Scale(ring.GetTransform(), 1.15f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
  face.GetGameObject().SetActive(false);  // shown when a skill is armed and its moment comes
  // The halo goes with the button.
  ring.GetTransform().SetParent(&face.GetTransform(), false);
  ring.GetTransform().SetAsFirstSibling();
}

}  // namespace coldsnap
