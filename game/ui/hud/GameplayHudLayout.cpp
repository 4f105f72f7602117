/*
 * Creates the objects of the in-level displays and stores handles to them in the behaviours that
 * drive them, which is why those behaviours declare this struct a friend. Everything visible
 * starts hidden, either through an inactive object or a disabled graphic, and is revealed later at
 * run time. Sibling order decides what covers what, so the order of creation matters both in Build
 * and inside each part. Every graphic except the skill button's face gives up its raycast target,
 * so the displays don't catch touches meant for the game.
 */
#include "game/ui/hud/GameplayHudLayout.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/levels/SwerveTutorialManager.hpp"
#include "game/ui/hud/SkillButton.hpp"
#include "game/ui/hud/TutorialHand.hpp"
#include "game/ui/hud/UICrosshair.hpp"
#include "game/ui/hud/UIStageBar.hpp"
#include "game/ui/hud/UIStageProgress.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using namespace ui_style;

namespace {
constexpr const char* kCrosshairs = "\xEF\x81\x9B";
constexpr const char* kArrowsLeftRight = "\xEF\x8C\xB7";
}  // namespace

void GameplayHudLayout::Build(RectTransform& gameplayPanel) {
  BuildStageProgress(gameplayPanel);
  BuildSkillButton(gameplayPanel);
  BuildTutorialHand(gameplayPanel);
  BuildSwerveTutorial(gameplayPanel);
  BuildCrosshair(gameplayPanel);  // last: above the drag hint, which the first levels show again while shattering
}

// Builds four complete bars on the same spot, one for each stage count from 1 to 4, all inactive.
// They are appended in that order, so the bar for n stages sits at index n - 1.
void GameplayHudLayout::BuildStageProgress(RectTransform& hud) {
  RectTransform& root = Rect(hud, "StageProgress", {820, 130}, {0, -120}, {0.5f, 1});
  auto& progress = root.GetGameObject().AddComponent<UIStageProgress>();
  const float track = 520, gap = 14;
  for (int stages = 1; stages <= 4; ++stages) {
    RectTransform& r = Rect(root, "StageBar", {820, 130}, {0, 0});
    auto& bar = r.GetGameObject().AddComponent<UIStageBar>();
    // The cast relies on the enumerators counting up from zero in order of stage count.
    bar._uiStageBarType = static_cast<UIStageBarType>(stages - 1);
    bar._completedStageColor = kIce;
    bar._progressStageColor = kGold;
    // The track is 60 units longer than the row of marks, which leaves a margin of 30 at either
    // end.
    Image& back = Box(r, "Track", {track + 60, 64}, {0, 0}, Chunky(32), Color{0, 0, 0, 0.45f});
    back.SetRaycastTarget(false);
    // The marks share what the gaps leave. With 3 stages each is (520 - 28) / 3 = 164 wide, and
    // the centres fall at -178, 0 and 178.
    const float w = (track - gap * static_cast<float>(stages - 1)) / static_cast<float>(stages);
    for (int i = 0; i < stages; ++i) {
      const float x = -track * 0.5f + w * 0.5f + static_cast<float>(i) * (w + gap);
      Image& mark = Box(r, "Stage", {w, 34}, {x, 0}, Sprite::RoundedRect(17).WithOutline(5, kInk), Color::White());
      mark.SetRaycastTarget(false);
      // Marks are added from left to right, so the index in `_stages` is the stage's place in the
      // level.
      bar._stages.emplace_back(&mark);
    }
    // Side 0 is the current level on the left, side 1 the next level on the right. A disc centred
    // 350 out with a radius of 60 reaches in to 290, just where the 580 wide track ends.
    for (int side = 0; side < 2; ++side) {
      Image& disc = Box(r, side ? "Next" : "Current", {120, 120}, {side ? 350.0f : -350.0f, 0},
                        Sprite::Circle().WithOutline(8, kInk), side ? kNavyLight : kGreen);
      disc.SetRaycastTarget(false);
      Text& number = Label(disc.Rect(), "Number", "1", 64);
      number.SetRaycastTarget(false);
      (side ? bar._txtNextLevel : bar._txtCurrentLevel) = Handle<Text>(&number);
      // Only the next level's disc gets a boss cover. It is created after the number, so it lies
      // over it once activated.
      if (side) {
        // Before every fifth level: a red boss disc over the number.
        Image& boss = Box(disc.Rect(), "Boss", {120, 120}, {0, 0}, Sprite::Circle().WithOutline(8, kInk), kRed);
        boss.SetRaycastTarget(false);
        Icon(boss.Rect(), kSkull, 64, Color::White()).SetRaycastTarget(false);
        bar._imgBoss = Handle<engine::GameObject>(&boss.GetGameObject());
        boss.GetGameObject().SetActive(false);
      }
    }
    progress._uiStageBars.emplace_back(&bar);
    r.GetGameObject().SetActive(false);
  }
}

// The behaviour sits on the outer rect and the mark is a child of it. Disabling only the mark's
// graphic hides the crosshair while the object with UICrosshair stays active.
void GameplayHudLayout::BuildCrosshair(RectTransform& hud) {
  RectTransform& r = Rect(hud, "Crosshair", {140, 140}, {0, 0});
  Text& mark = Icon(r, kCrosshairs, 110, Color::FromHex(0xfff1e0));
  // Replaces the outline Icon has just set, which would be 110 * 0.08 = 8.8.
  mark.SetOutline(8, kInk);
  mark.SetRaycastTarget(false);
  auto& crosshair = r.GetGameObject().AddComponent<UICrosshair>();
  crosshair._imgCrosshair = Handle<engine::Graphic>(&mark);
  crosshair._canvas = Handle<RectTransform>(&hud);
  crosshair._rectTransform = Handle<RectTransform>(&r);
  mark.SetEnabled(false);
}

// Both icons start disabled rather than inactive, because TutorialHand shows and hides them by
// switching the graphics' enabled flag.
void GameplayHudLayout::BuildTutorialHand(RectTransform& hud) {
  RectTransform& r = Rect(hud, "TutorialHand", {300, 300}, {0, -200});
  auto& tutorial = r.GetGameObject().AddComponent<TutorialHand>();
  Text& aim = IconAt(r, kCrosshairs, 120, {0, 90}, Color::White());
  Text& hand = IconAt(r, kHandPointer, 140, {40, -60}, Color::White());
  for (Text* t : {&aim, &hand}) {
    t->SetRaycastTarget(false);
    t->SetEnabled(false);
  }
  tutorial._imgCrosshair = Handle<engine::Graphic>(&aim);
  tutorial._imgHand = Handle<engine::Graphic>(&hand);
}

// The manager sits on the root and all the visible parts hang under "DragImage", so the hint can
// be switched through that one object apart from its manager. The root itself also starts
// inactive.
void GameplayHudLayout::BuildSwerveTutorial(RectTransform& hud) {
  RectTransform& root = Rect(hud, "SwerveTutorial", {900, 420}, {0, -330});
  auto& tutorial = root.GetGameObject().AddComponent<SwerveTutorialManager>();
  RectTransform& drag = Rect(root, "DragImage", {900, 420}, {0, 0});
  Text& arrows = IconAt(drag, kArrowsLeftRight, 150, {0, 110}, Color{1, 1, 1, 0.85f});
  arrows.SetRaycastTarget(false);
  // The finger's start at x = -150 is one end of its swing; the tween below runs to 150 and then
  // back and forth without end. It moves this rect, and the hand icon inside follows.
  RectTransform& finger = Rect(drag, "Finger", {200, 200}, {-150, 0});
  Text& hand = Icon(finger, kHandPointer, 150, Color::White());
  hand.SetRaycastTarget(false);
  Text& caption = LabelAt(drag, "Caption", "DRAG TO AIM", 84, {900, 110}, {0, -150});
  caption.SetRaycastTarget(false);
  LabelAt(drag, "Hold", "HOLD TO FREEZE", 54, {900, 80}, {0, -235}, kIce).SetRaycastTarget(false);
  // The finger swings from side to side, as the drag it asks for.
  engine::UiTweens::AnchorPos(finger, {150, 0}, 0.9f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  tutorial._dragImage = Handle<engine::GameObject>(&drag.GetGameObject());
  root.GetGameObject().SetActive(false);
}

// The button, its skill logic and its background all live on the face object, so switching that
// object shows or hides the whole button. The holder only fixes the place on screen.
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
  // SkillButton puts one of these two sprites on the face when it shows the button and sets the
  // matching colour too, so the ice tint given to the face above is only a starting value.
  skill._fireSkillBg = Sprite::Circle().WithOutline(10, kInk).WithGradient(Color::FromHex(0xffe08a), Color::FromHex(0xf2542d));
  skill._iceSkillBg = Sprite::Circle().WithOutline(10, kInk).WithGradient(Color::FromHex(0xd8f6ff), Color::FromHex(0x3fb6e8));
  // A slow pulse so a waiting skill is noticed.
  engine::TweenManager& tweens = hud.GetRuntime().GetTweens();
  tweens.Scale(ring.GetTransform(), 1.15f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
  face.GetGameObject().SetActive(false);  // shown when a skill is armed and its moment comes
  // The halo goes with the button.
  ring.GetTransform().SetParent(&face.GetTransform(), false);
  // First among the face's children, the halo stays behind the icon and the caption.
  ring.GetTransform().SetAsFirstSibling();
}

}  // namespace coldsnap
