/*
 * Builds the two reward screens, skin progress and multiplier, once for each reward flow. Both
 * flows share the same builders, which take the base behaviours and store widget handles in their
 * private fields; flow B then rearranges its skin progress for the new-character view. The screens
 * start hidden and their behaviours show them, so this code fixes only the starting state. Several
 * positions and sizes are set again by those behaviours and have to be changed in both places.
 */
#include "game/ui/panels/RewardScreensLayout.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/panels/DynamicRewardsHandler_B.hpp"
#include "game/ui/panels/GlovePreview.hpp"
#include "game/ui/panels/NewCharacterUnlocked.hpp"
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

// Flow A's root stays active while both of its screens start hidden, so nothing shows until a
// behaviour turns its own screen on.
RewardScreensLayout::Flow<RewardedSkinProgress, DynamicRewardsHandler> RewardScreensLayout::BuildFlowA(
    RectTransform& panel) {
  RectTransform& flow = FullScreen(panel, "AB_UI_FLOW_A");
  RectTransform& skinRoot = FullScreen(flow, "RewardedSkinProgress");
  auto& skin = skinRoot.GetGameObject().AddComponent<RewardedSkinProgress>();
  BuildSkinProgress(skin, skinRoot);
  RectTransform& rewardsRoot = FullScreen(flow, "DynamicRewards");
  auto& rewards = rewardsRoot.GetGameObject().AddComponent<DynamicRewardsHandler>();
  BuildMultiplier(rewards, rewardsRoot);
  return {flow, skin, rewards};
}

RewardScreensLayout::Flow<RewardedSkinProgress_B, DynamicRewardsHandler_B> RewardScreensLayout::BuildFlowB(
    RectTransform& panel) {
  RectTransform& flow = FullScreen(panel, "AB_UI_FLOW_B");
  RectTransform& skinRoot = FullScreen(flow, "RewardedSkinProgress");
  auto& skin = skinRoot.GetGameObject().AddComponent<RewardedSkinProgress_B>();
  BuildSkinProgress(skin, skinRoot);
  // This has to follow BuildSkinProgress, because it moves and reuses widgets through the handles
  // stored there.
  PresentNewCharacter(skin);
  RectTransform& rewardsRoot = FullScreen(flow, "DynamicRewards");
  auto& rewards = rewardsRoot.GetGameObject().AddComponent<DynamicRewardsHandler_B>();
  BuildMultiplier(rewards, rewardsRoot);
  // Unlike flow A, the whole of flow B starts off, so its root must be turned on before either of
  // its screens can appear.
  flow.GetGameObject().SetActive(false);
  return {flow, skin, rewards};
}

// Skin progress: bar and small glove frame, then the offer.
void RewardScreensLayout::BuildSkinProgress(RewardedSkinProgress& sp, RectTransform& root) {
  sp._parentRectTransform = Handle<RectTransform>(&root);
  // Anchored to the right edge at 43 percent of the height. RewardedSkinProgress writes the same
  // {-332, 528} in Initialize and Close, so a new resting place must be entered there too.
  RectTransform& holder = Rect(root, "GloveHolder", {207, 207}, {-332, 528}, {1, 0.43f});
  RectTransform& light = Rect(holder, "AwardLight", {1000, 1000}, {0, 0});
  Box(light, "Glow", {1000, 1000}, {0, 0}, Sprite::Circle(), Color{1, 0.95f, 0.6f, 0.25f}).SetRaycastTarget(false);
  sp._awardLightObj = Handle<engine::GameObject>(&light.GetGameObject());
  Image& frame = Box(holder, "GloveFrame", {207, 207}, {0, 0}, Chunky(40), Color::White());
  frame.SetRaycastTarget(false);
  // The holder carries the position and the frame the size. The behaviour can thus slide one while
  // growing the other from 207 to 840, and the light, a child of the holder, follows the move
  // without being scaled by the frame's pop-in.
  sp._gloveRectParent = Handle<RectTransform>(&holder);
  sp._gloveRectTransform = Handle<RectTransform>(&frame.Rect());
  RectTransform& iceBg = FullScreen(frame.Rect(), "IceBg");
  iceBg.Stretch(10);
  Box(iceBg, "Fill", {0, 0}, {0, 0}, Sprite::RoundedRect(32).WithGradient(Color::FromHex(0xbdf0ff), kIce), Color::White())
      .Rect()
      .Stretch();
  RectTransform& fireBg = FullScreen(frame.Rect(), "FireBg");
  fireBg.Stretch(10);
  Box(fireBg, "Fill", {0, 0}, {0, 0}, Sprite::RoundedRect(32).WithGradient(Color::FromHex(0xffe08a), kFire), Color::White())
      .Rect()
      .Stretch();
  sp._iceBgObj = Handle<engine::GameObject>(&iceBg.GetGameObject());
  sp._fireBgObj = Handle<engine::GameObject>(&fireBg.GetGameObject());
  // Glove previews: the rendered glove once the preview camera has drawn; the hand's glove icon
  // until then (and headless).
  RectTransform& rendered = FullScreen(frame.Rect(), "GloveRender");
  rendered.Stretch(10);
  auto& raw = rendered.GetGameObject().AddComponent<engine::RawImage>();
  raw.SetRaycastTarget(false);
  rendered.GetGameObject().SetActive(false);
  // The preview sits on the frame, which stays active, while the raw image and the icons it is
  // given are separate children that can be shown or hidden on their own.
  auto& preview = frame.GetGameObject().AddComponent<GlovePreview>();
  preview._rawImage = Handle<engine::RawImage>(&raw);
  sp._glovePreview = Handle<GlovePreview>(&preview);
  RectTransform& icons = FullScreen(frame.Rect(), "GloveIcons");
  preview._placeholder = Handle<engine::GameObject>(&icons.GetGameObject());
  // The first pass builds the fire hand and the second the ice hand. ChoosePreview later leaves
  // just one of the two icons on.
  for (int ice = 0; ice < 2; ++ice) {
    RectTransform& g = FullScreen(icons, ice ? "IceHandGlove" : "FireHandGlove");
    g.Stretch(30);
    Text& hand = Icon(g, kHand, 150, ice ? Color::FromHex(0xe8fbff) : Color::FromHex(0xfff1e0));
    // Best fit between 20 and 600 lets the glyph grow along with the frame; a fixed size of 150
    // would look small once the frame is 840 wide.
    hand.SetBestFit(true, 20, 600);
    hand.SetOutline(10, kInk);
    (ice ? sp._iceHandGlove : sp._fireHandGlove) = Handle<engine::GameObject>(&g.GetGameObject());
  }
  RectTransform& freeIcon = Rect(frame.Rect(), "FreeIcon", {150, 150}, {0, 0}, {1, 1});
  Box(freeIcon, "Badge", {150, 150}, {0, 0}, Sprite::Circle().WithOutline(6, kInk), kGreen);
  Label(freeIcon, "Text", "FREE", 44);
  sp._freeIcon = Handle<engine::GameObject>(&freeIcon.GetGameObject());
  RectTransform& message = Rect(frame.Rect(), "Message", {800, 110}, {0, -75}, {0.5f, 0});
  sp._txtMessage = Handle<Text>(&Label(message, "Text", "NEW SKIN", 84, kGold));

  Image& bar = Box(root, "ProgressBar", {560, 90}, {-120, 394}, Chunky(45), kNavy);
  bar.SetRaycastTarget(false);
  // The fill leaves a margin of 20 at each end of the bar (560 against 520) and 18 above and below
  // (90 against 54). RunProgress changes its fill amount, not its width.
  Image& barFill = Box(bar.Rect(), "Fill", {520, 54}, {0, 0}, Sprite::RoundedRect(27).WithGradient(Color::White(), {0.7f, 0.9f, 1, 1}), kIce);
  barFill.SetFillMethod(Image::FillMethod::Horizontal);
  barFill.SetFillAmount(0);
  sp._barRectTransform = Handle<RectTransform>(&bar.Rect());
  sp._imgBarFill = Handle<Image>(&barFill);
  sp._txtBarPercentage = Handle<Text>(&Label(bar.Rect(), "Percent", "0%", 56));

  auto& buy = Btn(root, "BuyPrice", {430, 170}, {-235, -400}, kGold, "0", kCoins, 70);
  sp._btnBuyPrice = Handle<engine::Button>(&buy);
  // The last text found under the button is taken as the price label, the icon being a text as
  // well. If another text were added behind it, the price would be written there instead.
  sp._txtBuyPrice = Handle<Text>(buy.GetGameObject().GetComponentsInChildren<Text>(true).back());
  auto& rv = Btn(root, "BuyFree", {430, 170}, {235, -400}, kGreen, "FREE", kVideo, 70);
  sp._btnBuyFree = Handle<engine::Button>(&rv);
  sp._txtOr = Handle<Text>(&LabelAt(root, "Or", "OR", 64, {200, 90}, {0, -545}));
  auto& skip = Btn(root, "Skip", {360, 120}, {0, -670}, kNavyLight, "NO, THANKS", nullptr, 54);
  sp._btnSkip = Handle<engine::Button>(&skip);
  // Lies over the area of the two buy buttons. ShowOffer turns on either this button or the buy
  // pair with its OR and skip, so they do not show together.
  auto& claim = Btn(root, "ClaimFree", {620, 190}, {0, -430}, kGreen, "CLAIM", kGift, 88);
  sp._btnClaimFree = Handle<engine::Button>(&claim);
  // Each part of the offer is switched off by itself as well as through the root, because
  // Initialize turns the root on well before the offer is due.
  for (engine::GameObject* g : {&buy.GetGameObject(), &rv.GetGameObject(), &skip.GetGameObject(), &claim.GetGameObject(),
                                &sp._txtOr->GetGameObject(), &light.GetGameObject(), &freeIcon.GetGameObject()})
    g->SetActive(false);
  root.GetGameObject().SetActive(false);
}

// The multiplier screen. Above its reward box the skin progress's bar and small glove frame stand
// beside it (at the height their behaviour places the frame), so the box starts below them.
void RewardScreensLayout::BuildMultiplier(DynamicRewardsHandler& dr, RectTransform& mroot) {
  dr._parentRectTransform = Handle<RectTransform>(&mroot);
  // The box's top edge is at 195 + 85 = 280 and the progress bar's lower edge at 394 - 45 = 349,
  // which leaves 69 between them.
  Image& box = Box(mroot, "Rewards", {860, 170}, {0, 195}, Chunky(60), kNavy);
  box.SetRaycastTarget(false);
  dr._rewardsRectTransform = Handle<RectTransform>(&box.Rect());
  IconAt(box.Rect(), kSnowflake, 90, {-330, 0}, kIce);
  dr._txtBrokenAmount = Handle<Text>(&LabelAt(box.Rect(), "Broken", "x0", 96, {240, 140}, {-160, 0}));
  IconAt(box.Rect(), kCoins, 90, {90, 0}, kGold);
  dr._txtRewardAmount = Handle<Text>(&LabelAt(box.Rect(), "Amount", "0", 110, {300, 150}, {270, 0}, kGold));

  // The dial: painted zones on an arc around the arrow's pivot, matching the multiplier table.
  RectTransform& dial = Rect(mroot, "Dial", {20, 20}, {0, -330});
  struct Zone {
    float from, to;
    int multiplier;
    Color color;
  };
  // Bounds are degrees from upright, positive to the left, and mirror each other around the x5
  // zone. They only paint the dial: nothing here hands them to the behaviour, so a change of
  // multiplier ranges has to be made in its table as well.
  const Zone zones[] = {{34.6f, 45, 2, kRed},   {23.6f, 34.5f, 3, kFire}, {10.35f, 23.5f, 4, kGold},
                        {-10.34f, 10.34f, 5, kGreen}, {-23.5f, -10.35f, 4, kGold}, {-34.5f, -23.6f, 3, kFire},
                        {-45, -34.6f, 2, kRed}};
  const float radius = 360;
  for (const Zone& z : zones) {
    RectTransform& spoke = Rect(dial, "Zone", {10, 10}, {0, 0});
    const float mid = (z.from + z.to) * 0.5f;
    // The spoke stays on the pivot and is turned to the middle of its zone; the segment, placed
    // one radius above it, is carried round onto the arc and tilts with it.
    spoke.GetTransform().SetLocalEulerAngles({0, 0, mid});
    // Arc length is the radius times the angle in radians, plus 4 so that neighbours overlap
    // slightly. The x5 zone spans 20.68 degrees: 360 * 0.361 gives about 130, so the segment is
    // about 134 wide.
    const float width = radius * (z.to - z.from) * 3.14159265f / 180.0f + 4;
    Image& seg = Box(spoke, "Segment", {width, 150}, {0, radius}, Sprite::RoundedRect(18).WithOutline(6, kInk), z.color);
    seg.SetRaycastTarget(false);
    Label(seg.Rect(), "Text", "x" + std::to_string(z.multiplier), z.multiplier == 5 ? 64.0f : 46.0f);
  }
  RectTransform& arrow = Rect(dial, "ArrowPivot", {10, 10}, {0, 0});
  // A needle 300 long centred 150 above the pivot has its lower end on the pivot, so turning the
  // pivot swings it like a clock hand. The segments begin at 360 - 75 = 285, so its tip reaches 15
  // into them.
  Image& needle = Box(arrow, "Needle", {34, 300}, {0, 150}, Sprite::RoundedRect(17).WithOutline(6, kInk), Color::White());
  needle.SetRaycastTarget(false);
  Box(arrow, "Hub", {90, 90}, {0, 0}, Sprite::Circle().WithOutline(8, kInk), kIce).SetRaycastTarget(false);
  dr._dynamicArrowPivot = Handle<RectTransform>(&arrow);
  Image& finalBox = Box(mroot, "Final", {420, 120}, {0, -430}, Chunky(50), Color{0, 0, 0, 0.45f});
  finalBox.SetRaycastTarget(false);
  IconAt(finalBox.Rect(), kCoins, 64, {-140, 0}, kGold);
  dr._txtFinalDynamicRewardAmount = Handle<Text>(&LabelAt(finalBox.Rect(), "Amount", "0", 80, {280, 110}, {50, 0}, kGold));

  auto& claimX = Btn(mroot, "Claim", {640, 180}, {0, -600}, kGreen, "CLAIM", kVideo, 90);
  dr._dynamicClaimButton = Handle<engine::Button>(&claimX);
  dr._txtOr = Handle<Text>(&LabelAt(mroot, "Or", "OR", 60, {200, 80}, {0, -730}));
  auto& cont = Btn(mroot, "Continue", {480, 120}, {0, -840}, kNavyLight, "NO, THANKS", nullptr, 56);
  dr._continueButton = Handle<engine::Button>(&cont);
  // Takes exactly the place of the Continue button and starts hidden; whoever shows it has to hide
  // the other.
  auto& next = Btn(mroot, "Next", {480, 120}, {0, -840}, kNavyLight, "NEXT", kForward, 56);
  dr._nextButton = Handle<engine::Button>(&next);
  next.GetGameObject().SetActive(false);
  mroot.GetGameObject().SetActive(false);
}

// The B flow's new-character presentation. Its root shows only for the completed offer: title, bar,
// a big glove in the middle, the gains, then the rewarded offer and the skip under it. No message,
// no light, no moving frame.
void RewardScreensLayout::PresentNewCharacter(RewardedSkinProgress_B& skin) {
  // The handles are dereferenced without a test, which holds only because BuildSkinProgress has
  // already filled them.
  RectTransform& root = *skin._parentRectTransform;
  // Two names for one button: whatever is done through _btnGetRV also happens to _btnBuyFree.
  skin._btnGetRV = skin._btnBuyFree;
  skin._newCharacterUnlockedTitle = Handle<RectTransform>(&Rect(root, "NewCharacterTitle", {900, 160}, {0, 500}));
  Label(*skin._newCharacterUnlockedTitle, "Text", "NEW CHARACTER!", 100, kGold);
  skin._barRectTransform->SetAnchoredPosition({0, 340});
  RectTransform& holder = *skin._gloveRectParent;
  // The anchors change before the position, since the offset is measured from them: {0, -20} now
  // means just below the centre rather than a distance from the right edge.
  holder.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  holder.SetAnchoredPosition({0, -20});
  // At 520 high and centred on -20 the frame runs from 240 down to -280. That fits between the
  // bar, which ends at 295, and the stats, which begin at -310.
  skin._gloveRectTransform->SetSizeDelta({520, 520});
  skin._txtMessage->GetGameObject().SetActive(false);
  skin._btnGetRV->Rect().SetAnchoredPosition({0, -560});
  skin._btnSkip->Rect().SetAnchoredPosition({0, -740});
  skin._specialGloveParent = skin._gloveRectParent;
  auto& character = root.GetGameObject().AddComponent<NewCharacterUnlocked>();
  skin._newCharacterUnlocked = Handle<NewCharacterUnlocked>(&character);
  RectTransform& stats = Rect(root, "Stats", {800, 120}, {0, -370});
  character._txtPower = Handle<Text>(&LabelAt(stats, "Power", "+0%", 64, {380, 110}, {-200, 0}, kFire));
  character._txtAccuracy = Handle<Text>(&LabelAt(stats, "Accuracy", "+0%", 64, {380, 110}, {200, 0}, kIce));
  // The presentation borrows the skin progress's backdrops and preview instead of creating its
  // own, so both behaviours act on the same objects and the later call wins.
  character._previewIceBg = skin._iceBgObj;
  character._previewFireBg = skin._fireBgObj;
  character._previewIcon = skin._glovePreview;  // the glove frame's rendered preview
}

}  // namespace coldsnap
