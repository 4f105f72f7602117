#include "game/ui/panels/LevelSuccessLayout.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/UiStyle.hpp"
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
  success._levelClearedRectTransform = Handle<RectTransform>(&heading.Rect());
  success._balanceText = Handle<Text>(&GoldPill(s, {-200, -70}, {1, 1}));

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
