/*
 * Assembles the shop panel from code: a backdrop, a header, a preview frame, two tabs with a grid
 * of cells each, and the row of action buttons. Small helpers make the repeated widgets, and Build
 * places them and stores handles to them in the panel, the tabs and the preview stage. Texts,
 * glyphs and visibility set here are starting values that ShopPanel and ShopItem replace once the
 * shop is opened. The handles have to be in place before the panel's Initialize runs, since it
 * passes over a button it cannot find.
 */
#include "game/ui/shop/ShopLayout.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MenuGlyphs.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/shop/ShopItem.hpp"
#include "game/ui/shop/ShopPanel.hpp"
#include "game/ui/shop/ShopPreviewStage.hpp"
#include "game/ui/shop/ShopTab.hpp"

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

// Cells of 220 every 242 units leave a gap of 22.
constexpr float kCell = 220, kCellStep = 242;
const Color kPanelTop = Color::FromHex(0x2e4482), kPanelBottom = Color::FromHex(0x121c3d);

// A chunky button with an optional glyph before its caption; the caption's text is returned through
// `caption` when asked for.
MultiGraphicButton& ActionButton(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, Color color,
                                 const char* glyph, const std::string& text, Text** caption = nullptr,
                                 engine::GameObject** glyphObject = nullptr) {
  Image& img = Box(parent, name, size, pos, Chunky(size.y * 0.35f).WithGradient(Color::White(), {0.8f, 0.8f, 0.85f, 1}), color);
  auto& button = img.GetGameObject().AddComponent<MultiGraphicButton>();
  // For a button 400 by 170 the text size is 71.4: the glyph sits at x = -200 + 71.4 = -128.6, and
  // the caption moves right by 42.84 to make room for it.
  const float textSize = size.y * 0.42f;
  float textX = 0;
  if (glyph) {
    Text& g = IconAt(img.Rect(), glyph, textSize * 0.95f, {-size.x * 0.5f + textSize * 1.0f, 0});
    // The glyph's parent object is handed out, so that switching it takes the glyph along.
    if (glyphObject) *glyphObject = &g.Rect().ParentRect()->GetGameObject();
    textX = textSize * 0.6f;
  }
  Text& t = LabelAt(img.Rect(), "Caption", text, textSize, {size.x - textSize * 1.6f, size.y}, {textX, 0});
  if (caption) *caption = &t;
  return button;
}

// A red "!" mark in the top right corner of `parent`.
Image& Mark(RectTransform& parent, Vec2 pos) {
  Image& mark = Box(parent, "NotificationMark", {64, 64}, pos, Sprite::Circle().WithOutline(5, kInk), kRed, {1, 1});
  // The mark lies over the tab's button and would otherwise take touches meant for it.
  mark.SetRaycastTarget(false);
  Label(mark.Rect(), "Text", "!", 48);
  return mark;
}

// Puts the button and the ShopTab on the same background object. The tab is returned and the
// button comes back through `button`, because the panel keeps a handle to each. `active` colours
// the open state, while the closed colours are fixed here.
ShopTab& Tab(RectTransform& parent, const char* name, const char* glyph, const std::string& title, Vec2 pos,
             Color active, MultiGraphicButton*& button) {
  Image& bg = Box(parent, name, {460, 140}, pos, Chunky(50), active);
  button = &bg.GetGameObject().AddComponent<MultiGraphicButton>();
  IconAt(bg.Rect(), glyph, 70, {-140, 0});
  Text& t = LabelAt(bg.Rect(), "Title", title, 72, {300, 120}, {50, 0});
  ShopTab& tab = bg.GetGameObject().AddComponent<ShopTab>();
  tab._imgTabBg = Handle<Image>(&bg);
  tab._txtTitle = Handle<Text>(&t);
  tab._activeBgColor = active;
  tab._passiveBgColor = Color::FromHex(0x3a4a78);
  tab._txtActiveColor = Color::White();
  tab._txtPassiveColor = Color{0.75f, 0.8f, 0.9f, 1};
  return tab;
}

// A grid of cells, four to a row, centred under the tabs.
void Grid(RectTransform& content, std::vector<Handle<ShopItem>>& cells, Color accent) {
  for (int i = 0; i < ShopLayout::kCellsPerTab; ++i) {
    // Columns 0 to 3 land at -363, -121, 121 and 363, symmetric about the centre. Cell 5, for
    // instance, is column 1 of the second row: x = -121, y = -242.
    const float x = (static_cast<float>(i % 4) - 1.5f) * kCellStep;
    const float y = -static_cast<float>(i / 4) * kCellStep;
    Image& frame = Box(content, "ShopItem", {kCell, kCell}, {x, y}, Chunky(44).WithGradient(Color::White(), {0.82f, 0.86f, 0.95f, 1}),
                       Color::FromHex(0xe9f1ff));
    auto& button = frame.GetGameObject().AddComponent<MultiGraphicButton>();
    ShopItem& cell = frame.GetGameObject().AddComponent<ShopItem>();
    cell._button = Handle<engine::Button>(&button);
    Image& disc = Box(frame.Rect(), "Icon", {150, 150}, {0, 6}, Sprite::Circle().WithOutline(6, kInk), accent);
    disc.SetRaycastTarget(false);
    // The snowflake stands in for both grids until ApplyIcon sets the glyph of the cell's entry.
    Text& glyph = Icon(disc.Rect(), kSnowflake, 84);
    cell._imgIcon = Handle<Image>(&disc);
    cell._txtIcon = Handle<Text>(&glyph);
    // Each mark has a corner of its own, lock bottom right, video top left and check top right, so
    // a skin that is locked and won by an advertisement can show both of its marks.
    Image& lock = Box(frame.Rect(), "Locked", {76, 76}, {-14, 14}, Sprite::Circle().WithOutline(5, kInk), kNavy, {1, 0});
    Icon(lock.Rect(), kLock, 40);
    cell._imgLocked = Handle<Image>(&lock);
    Image& rv = Box(frame.Rect(), "RV", {76, 76}, {28, -28}, Sprite::Circle().WithOutline(5, kInk), kGreen, {0, 1});
    Icon(rv.Rect(), kVideo, 36);
    cell._imgRV = Handle<Image>(&rv);
    Image& equipped = Box(frame.Rect(), "Equipped", {76, 76}, {-14, -14}, Sprite::Circle().WithOutline(5, kInk), kGreen, {1, 1});
    Icon(equipped.Rect(), kCheck, 42);
    cell._imgEquipped = Handle<Image>(&equipped);
    // The selection frame: a gold ring over the cell's edge (a see-through fill keeps the outline).
    Image& ring = Box(frame.Rect(), "Highlighted", {kCell + 26, kCell + 26}, {0, 0},
                      Sprite::RoundedRect(54).WithOutline(12, kGold).WithGradient(Color::Clear(), Color::Clear()),
                      Color::White());
    cell._imgHighlighted = Handle<Image>(&ring);
    // The ring is larger than the cell and the marks lie over it, so if these images took touches
    // the frame's button would miss clicks.
    for (Image* img : {&disc, &lock, &rv, &equipped, &ring}) img->SetRaycastTarget(false);
    // The order of this list matters: the panel uses a cell's index as the id of the skin it
    // shows.
    cells.emplace_back(&cell);
  }
}

}  // namespace

void ShopLayout::Build(RectTransform& canvas, std::vector<Handle<UIView>>& views) {
  RectTransform& r = engine::UiBuilder::CreateRect(canvas, "ShopPanel");
  r.Stretch();
  ShopPanel& shop = r.GetGameObject().AddComponent<ShopPanel>();
  r.GetGameObject().SetActive(false);  // every view starts hidden and appears when opened
  views.emplace_back(&shop);

  // The shop covers the level: a solid backdrop that also takes every touch.
  Image& back = Box(r, "Background", {0, 0}, {0, 0}, Sprite::Rect().WithGradient(kPanelTop, kPanelBottom), Color::White());
  back.Rect().Stretch();

  // Header: back, title, gold.
  auto& backButton = ActionButton(r, "BackButton", {150, 150}, {115, -150}, kNavyLight, kArrowLeft, "");
  backButton.Rect().SetAnchors({0, 1}, {0, 1});
  shop._backButton = Handle<engine::Button>(&backButton);
  Text& title = LabelAt(r, "Title", "SHOP", 110, {500, 150}, {0, -150}, kGold);
  title.Rect().ParentRect()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Image& goldPill = Box(r, "Gold", {330, 110}, {-200, -150}, Chunky(55), Color{0, 0, 0, 0.45f}, {1, 1});
  IconAt(goldPill.Rect(), kCoins, 62, {-115, 0}, kGold);
  shop._txtGold = Handle<Text>(&LabelAt(goldPill.Rect(), "Amount", "0", 64, {220, 100}, {40, 0}));

  // The live preview of the selected skin.
  Image& frame = Box(r, "Preview", {888, 592}, {0, 420}, Chunky(48), kInk);
  RectTransform& shown = engine::UiBuilder::CreateRect(frame.Rect(), "PreviewRender");
  shown.Stretch(14);
  auto& raw = shown.GetGameObject().AddComponent<engine::RawImage>();
  raw.SetRaycastTarget(false);
  // The render starts hidden and the placeholder visible, so the frame has something to show
  // before a preview exists. The stage gets handles to both.
  shown.GetGameObject().SetActive(false);
  RectTransform& placeholder = engine::UiBuilder::CreateRect(frame.Rect(), "PreviewPlaceholder");
  placeholder.Stretch(14);
  Box(placeholder, "Fill", {0, 0}, {0, 0}, Sprite::RoundedRect(36).WithGradient(kNavyLight, kNavy), Color::White()).Rect().Stretch();
  IconAt(placeholder, kSnowflake, 200, {0, 0}, kIce);
  auto& stage = frame.GetGameObject().AddComponent<ShopPreviewStage>();
  stage._rawImage = Handle<engine::RawImage>(&raw);
  stage._placeholder = Handle<engine::GameObject>(&placeholder.GetGameObject());
  shop._previewStage = Handle<ShopPreviewStage>(&stage);

  // Tabs and their grids.
  MultiGraphicButton* iceButton = nullptr;
  MultiGraphicButton* fireButton = nullptr;
  // At 460 wide and centred on -235 and 235, the tabs leave a gap of 10 between them.
  ShopTab& iceTab = Tab(r, "IceTab", kSnowflake, "ICE", {-235, 20}, kIce, iceButton);
  ShopTab& fireTab = Tab(r, "FireTab", kFireFlame, "FIRE", {235, 20}, kFire, fireButton);
  shop._iceTab = Handle<ShopTab>(&iceTab);
  shop._fireTab = Handle<ShopTab>(&fireTab);
  shop._iceTabButton = Handle<engine::Button>(iceButton);
  shop._fireTabButton = Handle<engine::Button>(fireButton);
  shop._iceTabNotificationIndicator = Handle<engine::Behaviour>(&Mark(iceTab._imgTabBg->Rect(), {-4, -4}));
  shop._fireTabNotificationIndicator = Handle<engine::Behaviour>(&Mark(fireTab._imgTabBg->Rect(), {-4, -4}));
  // Both grids occupy the same rectangle, so just one may be active; ice is left on because the
  // shop opens on that tab.
  RectTransform& iceGrid = Rect(r, "IceItems", {1000, 500}, {0, -185});
  RectTransform& fireGrid = Rect(r, "FireItems", {1000, 500}, {0, -185});
  Grid(iceGrid, shop._iceShopItems, kIce);
  Grid(fireGrid, shop._fireShopItems, kFire);
  iceTab._targetContent = Handle<engine::GameObject>(&iceGrid.GetGameObject());
  fireTab._targetContent = Handle<engine::GameObject>(&fireGrid.GetGameObject());
  fireGrid.GetGameObject().SetActive(false);

  // The actions of the selected cell.
  const float actionY = -720;
  // The panel moves the buy button between these spots. Beside the rewarded button it spans -415
  // to -15, and that button, 380 wide at 215, spans 25 to 405.
  shop._buyButtonAlone = {0, actionY};
  shop._buyButtonBeside = {-215, actionY};
  engine::GameObject* coin = nullptr;
  Text* price = nullptr;
  auto& buy = ActionButton(r, "BuyButton", {400, 170}, shop._buyButtonAlone, kGold, kCoins, "0", &price, &coin);
  shop._buyButton = Handle<engine::Button>(&buy);
  shop._txtItemPrice = Handle<Text>(price);
  shop._buyCoinIcon = Handle<engine::GameObject>(coin);
  // The x of -130 is almost the coin's -128.6, so the lock appears in the coin's place when
  // ShowLock swaps them.
  Text& lock = IconAt(buy.Rect(), kLock, 76, {-200 + 70, 0});
  shop._lockSprite = Handle<engine::GameObject>(&lock.Rect().ParentRect()->GetGameObject());
  lock.Rect().ParentRect()->GetGameObject().SetActive(false);
  auto& rv = ActionButton(r, "RVButton", {380, 170}, {215, actionY}, kGreen, kVideo, "FREE");
  shop._rvButton = Handle<engine::Button>(&rv);
  auto& equip = ActionButton(r, "EquipButton", {520, 170}, {0, actionY}, kGreen, kShirt, "EQUIP");
  shop._equipButton = Handle<engine::Button>(&equip);
  auto& equipped = ActionButton(r, "EquippedButton", {520, 170}, {0, actionY}, Color::FromHex(0x7d8bb0), kCheck, "EQUIPPED");
  // This one is a label in button form: the panel subscribes no click to it.
  equipped.SetInteractable(false);
  shop._equippedButton = Handle<engine::Button>(&equipped);
  // The casts give the list one element type, without which the loop could not deduce it. All four
  // start hidden until UpdateActionButtonStatus picks those that fit the selected cell.
  for (engine::Button* b : {static_cast<engine::Button*>(&buy), static_cast<engine::Button*>(&rv),
                            static_cast<engine::Button*>(&equip), static_cast<engine::Button*>(&equipped)})
    b->GetGameObject().SetActive(false);
}

}  // namespace coldsnap
