/*
 * Builds the level success screen: overlay, heading, gold counter, shatter bonus row and the
 * reward screens of both flows. Handles to the parts go into the private fields of
 * LevelSuccessPanel and UIGoldPanel, which later fill, show and animate them. Parts that appear
 * only on an event are created here and left inactive.
 */
#include "game/ui/panels/LevelSuccessLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/hud/UIGoldPanel.hpp"
#include "game/ui/panels/DynamicRewardsHandler_B.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"
#include "game/ui/panels/RewardScreensLayout.hpp"
#include "game/ui/panels/RewardedSkinProgress_B.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using namespace ui_style;
using namespace layout_kit;

void LevelSuccessLayout::Build(LevelSuccessPanel& success, RectTransform& s) {
  Image& overlay = Box(s, "Overlay", {0, 0}, {0, 0}, Sprite::Rect().WithGradient({0.2f, 0.3f, 0.6f, 1}, {0.05f, 0.08f, 0.2f, 1}),
                       Color{1, 1, 1, 0.92f});
  overlay.Rect().Stretch();
  success._imgOverlay = Handle<Image>(&overlay);
  Image& heading = Box(s, "LevelCleared", {820, 200}, {0, 740}, Chunky(60).WithGradient(Color::White(), {0.8f, 1, 0.8f, 1}), kGreen);
  success._levelText = Handle<Text>(&LabelAt(heading.Rect(), "Level", "LEVEL 1", 64, {800, 80}, {0, 45}));
  LabelAt(heading.Rect(), "Cleared", "CLEARED!", 96, {800, 110}, {0, -35}, kGold);
  // The panel scales the heading as a whole, so both labels are its children and need no handles
  // for the animation.
  success._levelClearedRectTransform = Handle<RectTransform>(&heading.Rect());
  // The balance counts each credit; the credit it is counting shows to its left.
  RectTransform& pill = Rect(s, "GoldCounter", {330, 110}, {-200, -70}, {1, 1});
  Text& balance = GoldPill(pill, {0, 0}, {0.5f, 0.5f});
  // The panel and the counter share this one text. Because _balanceCounter is set below, the
  // panel's UpdateBalanceText leaves the writing to the counter.
  success._balanceText = Handle<Text>(&balance);
  auto& counter = pill.GetGameObject().AddComponent<UIGoldPanel>();
  counter._goldText = Handle<Text>(&balance);
  counter._panel = Handle<RectTransform>(&pill);
  // The box is 260 wide and centred 305 left of the 330 wide pill: the half widths add up to 295,
  // which leaves a gap of 10.
  RectTransform& gainBox = Rect(s, "GoldGain", {260, 110}, {-505, -70}, {1, 1});
  Text& gain = Label(gainBox, "Text", "+0", 72, kGold);
  gain.SetAlignment(engine::TextAnchor::MiddleRight);
  gain.SetRaycastTarget(false);
  gain.GetGameObject().SetActive(false);
  counter._gainText = Handle<Text>(&gain);
  success._balanceCounter = Handle<UIGoldPanel>(&counter);

  // The quick-shatter bonus, between the heading and the reward screens; shown when it is paid.
  Image& bonus = Box(s, "ShatterBonus", {860, 120}, {0, 572}, Chunky(50), kNavy);
  bonus.SetRaycastTarget(false);
  LabelAt(bonus.Rect(), "Title", "QUICK SHATTER", 58, {420, 100}, {-190, 0}, kFire);
  success._txtShatterCount = Handle<Text>(&LabelAt(bonus.Rect(), "Count", "x0", 64, {130, 100}, {70, 0}));
  IconAt(bonus.Rect(), kCoins, 70, {175, 0}, kGold);
  // At 320 with a width of 220 the amount ends at 430, exactly half of the row's 860, so a wider
  // box would stick out.
  success._txtShatterGold = Handle<Text>(&LabelAt(bonus.Rect(), "Amount", "+0", 80, {220, 110}, {320, 0}, kGold));
  success._shatterBonus = Handle<RectTransform>(&bonus.Rect());
  bonus.GetGameObject().SetActive(false);

  // Both flows are built every time, since the choice is made later: the panel's Open activates
  // one root and deactivates the other by ab_ui_flow_id.
  const auto a = RewardScreensLayout::BuildFlowA(s);
  const auto b = RewardScreensLayout::BuildFlowB(s);
  success._AB_UI_FLOW_A = Handle<RectTransform>(&a.root);
  success._AB_UI_FLOW_B = Handle<RectTransform>(&b.root);
  success._rewardedSkinProgress = Handle<RewardedSkinProgress>(&a.skin);
  success._dynamicRewardsHandler = Handle<DynamicRewardsHandler>(&a.rewards);
  success._rewardedSkinProgress_B = Handle<RewardedSkinProgress_B>(&b.skin);
  success._dynamicRewardsHandler_B = Handle<DynamicRewardsHandler_B>(&b.rewards);
}

}  // namespace coldsnap
