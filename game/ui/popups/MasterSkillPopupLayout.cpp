/*
 * Builds the master skill popup's object tree and stores handles to its parts in the private
 * fields of the popup and its cards, which is how their code finds them later. Build lays out the
 * backdrop, title, card area and continue button, and calls Card for each card. Parentage and
 * child order matter: the turning and pulsing code relies on them.
 */
#include "game/ui/popups/MasterSkillPopupLayout.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/LayoutKit.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/popups/MasterSkillButton.hpp"
#include "game/ui/popups/MasterSkillPopup.hpp"

namespace coldsnap {

using engine::Color;
using engine::Handle;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using namespace ui_style;
using namespace layout_kit;

namespace {
constexpr const char* kQuestion = "\xEF\x84\xA8";  // circle-question
constexpr const char* kWand = "\xEF\x83\x90";      // wand-magic-sparkles
// The size of the face alone; the card's root is 200 taller to leave room for the claim button
// below it.
constexpr float kCardW = 300, kCardH = 440;
}  // namespace

MasterSkillButton& MasterSkillPopupLayout::Card(RectTransform& area, int index) {
  // Indices 0, 1 and 2 give x = -340, 0 and 340; with cards 300 wide that leaves gaps of 40.
  RectTransform& root = Rect(area, "SkillCard", {kCardW, kCardH + 200}, {(index - 1) * 340.0f, 60});
  auto& card = root.GetGameObject().AddComponent<MasterSkillButton>();
  // One sprite for each look of the face. Turn swaps between them, and Lock goes back to the
  // first.
  card._lockBgSprite = Chunky(48).WithGradient(Color::FromHex(0x5b74c9), Color::FromHex(0x2a3a78));
  card._iceBgSprite = Chunky(48).WithGradient(Color::FromHex(0xd8f6ff), Color::FromHex(0x3fb6e8));
  card._fireBgSprite = Chunky(48).WithGradient(Color::FromHex(0xffe08a), Color::FromHex(0xf2542d));
  card._coinBgSprite = Chunky(48).WithGradient(Color::FromHex(0xfff2b0), Color::FromHex(0xf0a81c));

  Image& face = Box(root, "Face", {kCardW, kCardH}, {0, 100}, card._lockBgSprite, Color::White());
  auto& button = face.GetGameObject().AddComponent<MultiGraphicButton>();
  button.SetTransition(engine::Button::Transition::None);  // a turned card keeps its colours
  card._backgroundImage = Handle<Image>(&face);
  card._skillButton = Handle<engine::Button>(&button);

  // Has to stay the first child of the face, because MasterSkillButton turns GetChild(0) to keep
  // the content from being mirrored. Whatever is drawn on the face belongs under it for the same
  // reason.
  RectTransform& content = Rect(face.Rect(), "Content", {kCardW, kCardH}, {0, 0});
  RectTransform& mark = Rect(content, "LockMark", {kCardW, kCardH}, {0, 0});
  Text& q = IconAt(mark, kQuestion, 170, {0, 30}, Color::FromHex(0xdfe7ff));
  // Texts and images on the face take no raycasts, so a tap on them reaches the card's button.
  q.SetRaycastTarget(false);
  LabelAt(mark, "Tap", "TAP!", 60, {kCardW, 90}, {0, -150}).SetRaycastTarget(false);
  card._lockMark = Handle<engine::GameObject>(&mark.GetGameObject());

  // The mark, this panel and the coins share one rectangle, so just one of them may show at a
  // time. Lock hides both reward panels before the popup appears.
  RectTransform& info = Rect(content, "SkillInfo", {kCardW, kCardH}, {0, 0});
  Image& disc = Box(info, "IconDisc", {210, 210}, {0, 50}, Sprite::Circle().WithOutline(8, kInk), Color{0, 0, 0, 0.35f});
  disc.SetRaycastTarget(false);
  Text& icon = Icon(disc.Rect(), kWand, 130);
  icon.SetRaycastTarget(false);
  card._skillIcon = Handle<Text>(&icon);
  card._skinInfoPanel = Handle<engine::GameObject>(&info.GetGameObject());

  RectTransform& coins = Rect(content, "Coins", {kCardW, kCardH}, {0, 0});
  IconAt(coins, kCoins, 150, {0, 70}, kGold).SetRaycastTarget(false);
  // A placeholder; Turn writes the real amount before the panel is shown.
  Text& amount = LabelAt(coins, "Amount", "+0", 86, {kCardW, 110}, {0, -55});
  amount.SetRaycastTarget(false);
  card._goldAmountText = Handle<Text>(&amount);
  card._coinPanel = Handle<engine::GameObject>(&coins.GetGameObject());

  // A child of the content and not of either panel, so gold and skill cards share one label; that
  // is why it is shown and hidden separately.
  Text& name = LabelAt(content, "SkillName", "", 48, {kCardW - 20, 80}, {0, -165});
  name.SetRaycastTarget(false);
  // Long names shrink from size 48 down to 24 to fit the width of 280.
  name.SetBestFit(true, 24, 48);
  card._skillName = Handle<Text>(&name);

  // Centred at -230 and 120 high, the button spans -290 to -170. The face ends at 100 - 220 =
  // -120, so 50 lies between them.
  auto& claim = Btn(root, "Claim", {270, 120}, {0, -230}, kGreen, "CLAIM", kVideo, 50);
  card._freeButton = Handle<engine::Button>(&claim);
  // Hidden from the start, since an active claim button makes a tap on the card count as an
  // advertisement claim.
  claim.GetGameObject().SetActive(false);
  return card;
}

MasterSkillPopup& MasterSkillPopupLayout::Build(RectTransform& canvas, std::vector<Handle<UIView>>& views) {
  MasterSkillPopup& popup = View<MasterSkillPopup>(canvas, "MasterSkillPopup", views);
  RectTransform& p = *popup.GetGameObject().GetComponent<RectTransform>();
  Image& dim = Box(p, "Background", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(Color::FromHex(0x2b3f86), Color::FromHex(0x0b1230)),
                   Color::White());
  // The zero size above is only a starting value; stretching makes the backdrop fill the popup.
  dim.Rect().Stretch();
  popup._backgroundImage = Handle<Image>(&dim);

  RectTransform& title = Rect(p, "Title", {960, 300}, {0, 640});
  LabelAt(title, "Heading", "MASTER SKILLS", 110, {960, 140}, {0, 50}, kGold);
  LabelAt(title, "Hint", "PICK A CARD", 70, {960, 100}, {0, -70});
  popup._title = Handle<RectTransform>(&title);

  RectTransform& area = Rect(p, "Cards", {1040, 700}, {0, 0});
  // The index sets the place in the row. As the area holds nothing but cards, it also equals the
  // sibling index that staggers their pulse.
  for (int i = 0; i < 3; ++i) popup._skillButtons.emplace_back(&Card(area, i));
  // Open scales this one rectangle, so the cards grow together.
  popup._interactionArea = Handle<RectTransform>(&area);

  auto& cont = Btn(p, "Continue", {520, 150}, {0, -560}, kNavyLight, "CONTINUE", kForward, 66);
  popup._continueButton = Handle<engine::Button>(&cont);
  return popup;
}

}  // namespace coldsnap
