/*
 * Builds a small promotion card once, hidden, and on each Show fits it into a rectangle given in
 * screen pixels. Create lays the card out at a fixed size; Show then only moves and scales it, and
 * activates the canvas object. Hide and IsShown work on that same object, so its activation is the
 * whole shown state.
 */
#include "game/ui/CrossPromoCard.hpp"

#include <algorithm>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MenuGlyphs.hpp"
#include "game/ui/UiStyle.hpp"

namespace coldsnap {

using namespace ui_style;

CrossPromoCard& CrossPromoCard::Create(engine::Runtime& runtime) {
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(runtime.PersistentScene(), "CrossPromo", kSortOrder);
  engine::GameObject& root = canvas.GetGameObject();
  CrossPromoCard& card = root.AddComponent<CrossPromoCard>();
  card._canvas = engine::Handle<engine::Canvas>(&canvas);
  engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  // Built at 300×380 canvas units and scaled to the asked rectangle.
  engine::Image& panel = Box(canvas.Rect(), "Card", {300, 380}, {0, 0},
                             Chunky(40).WithGradient(engine::Color::FromHex(0xfff3c4), engine::Color::FromHex(0xffb347)),
                             engine::Color::White(), {0, 0});
  // With the pivot in the bottom-left corner, the anchored position is that corner and scaling
  // grows the card up and to the right from it.
  panel.Rect().SetPivot({0, 0});
  engine::RectTransform& p = panel.Rect();
  LabelAt(p, "Badge", "NEW GAME", 40, {280, 60}, {0, 145}, kRed);
  engine::Image& icon = Box(p, "Icon", {170, 170}, {0, 35}, Chunky(36).WithGradient(kIce, kNavyLight), engine::Color::White());
  Icon(icon.Rect(), kGamepad, 100);
  LabelAt(p, "Title", "SNOW DRIFT", 44, {290, 60}, {0, -85});
  engine::Image& play = Box(p, "Play", {190, 70}, {0, -148}, Chunky(35), kGreen);
  Label(play.Rect(), "Text", "PLAY", 44);
  // Has to follow the creation of the last piece, since it reaches only graphics that already
  // exist.
  for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
  card._card = engine::Handle<engine::RectTransform>(&panel.Rect());
  root.SetActive(false);
  return card;
}

void CrossPromoCard::Show(const Halvex::Rect& rect) {
  engine::Canvas* canvas = _canvas.Get();
  engine::RectTransform* card = _card.Get();
  // An empty rectangle, or a missing canvas or card, leaves the card as it was, shown or hidden.
  if (!canvas || !card || rect.width <= 0 || rect.height <= 0) return;
  // The lower bound keeps the divisions below away from zero.
  const float scale = std::max(canvas->ScaleFactor(), 1e-4f);
  // Canvas units from the bottom-left corner; the card keeps its shape and fits the rectangle.
  const engine::Vec2 size = card->SizeDelta();
  // The smaller ratio wins, so the card never overflows. At scale factor 2, a 450×760 pixel
  // rectangle is 225×380 units; against 300×380 the ratios are 0.75 and 1, so the card is drawn at
  // 0.75. Only the local scale changes, so the next Show starts from the same base size.
  const float fit = std::min(rect.width / scale / size.x, rect.height / scale / size.y);
  card->SetAnchoredPosition({rect.x / scale, rect.y / scale});
  card->GetTransform().SetLocalScale({fit, fit, 1});
  GetGameObject().SetActive(true);
}

void CrossPromoCard::Hide() { GetGameObject().SetActive(false); }

bool CrossPromoCard::IsShown() const { return GetGameObject().ActiveSelf(); }

}  // namespace coldsnap
