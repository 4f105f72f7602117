#include <functional>

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {
// Panel (800×800, centred) ⊃ Card (400×400, centred) ⊃ Icon (100×100, centred); and a separate
// Overlay near the bottom-left corner.
struct Tree : UiWorld {
  Tree()
      : panel(Box(canvas.Rect(), "Panel", {540, 960}, {800, 800})),
        card(Box(panel.Rect(), "Card", {400, 400}, {400, 400})),
        icon(Box(card.Rect(), "Icon", {200, 200}, {100, 100})),
        overlay(Box(canvas.Rect(), "Overlay", {200, 200}, {100, 100})) {}
  std::vector<std::string> At(Vec2 canvasUnits) {
    std::vector<std::string> out;
    for (const auto& h : ui.RaycastAll(Px(canvasUnits))) out.push_back(h.graphic->GetGameObject().Name());
    return out;
  }

  Image& panel;
  Image& card;
  Image& icon;
  Image& overlay;
};
using Names = std::vector<std::string>;
}  // namespace

TEST(Raycast, ListsNestedElementsFrontToBack) {
  Tree t;
  EXPECT_EQ(t.At({540, 960}), (Names{"Icon", "Card", "Panel"}));
  EXPECT_EQ(t.At({540 + 150, 960}), (Names{"Card", "Panel"}));
  EXPECT_EQ(t.At({200, 200}), (Names{"Overlay"}));
  EXPECT_EQ(t.At({1000, 1800}), Names{});
  // A later sibling draws over an earlier one, so it is hit first.
  t.overlay.Rect().Place({0, 0}, {100, 100}, {540, 960});
  EXPECT_EQ(t.At({540, 960}), (Names{"Overlay", "Icon", "Card", "Panel"}));
}

TEST(Raycast, SkipsWhatCannotReceiveTouches) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    Names expected;
  };
  const Case cases[] = {
      {"inactive object hides its subtree", [](Tree& t) { t.card.GetGameObject().SetActive(false); }, {"Panel"}},
      {"disabled graphic, its children still hit", [](Tree& t) { t.card.SetEnabled(false); }, {"Icon", "Panel"}},
      {"raycast target off", [](Tree& t) { t.icon.SetRaycastTarget(false); }, {"Card", "Panel"}},
      {"group that does not block raycasts",
       [](Tree& t) { t.card.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
       {"Panel"}},
      {"disabled group has no effect",
       [](Tree& t) {
         auto& g = t.card.GetGameObject().AddComponent<CanvasGroup>();
         g.SetBlocksRaycasts(false);
         g.SetEnabled(false);
       },
       {"Icon", "Card", "Panel"}},
      {"transparent image is still a hit area", [](Tree& t) { t.icon.SetColor(Color::Clear()); }, {"Icon", "Card", "Panel"}},
      {"group at alpha 0 still catches touches",
       [](Tree& t) { t.card.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0); },
       {"Icon", "Card", "Panel"}},
      {"a label lets touches through", [](Tree& t) { UiBuilder::CreateText(t.icon.Rect(), "Label", "x", 40); }, {"Icon", "Card", "Panel"}},
      {"disabled raycaster sees nothing", [](Tree& t) { t.canvas.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false); }, {}},
      {"a destroyed object is gone",
       [](Tree& t) {
         t.rt.ActiveScene().Destroy(t.card.GetGameObject());
         t.Frame();
       },
       {"Panel"}},
      {"a destroyed graphic is gone, its object stays",
       [](Tree& t) {
         t.rt.ActiveScene().Destroy(t.card);
         t.Frame();
       },
       {"Icon", "Panel"}},
      {"moved under another parent", [](Tree& t) { t.icon.GetTransform().SetParent(&t.overlay.GetTransform(), false); }, {"Card", "Panel"}},
      {"an earlier sibling brought to the front",
       [](Tree& t) {
         t.overlay.Rect().Place({0, 0}, {100, 100}, {540, 960});
         t.panel.GetTransform().SetAsLastSibling();
       },
       {"Icon", "Card", "Panel", "Overlay"}},
      {"a new graphic on top", [](Tree& t) { t.Box(t.icon.Rect(), "Dot", {50, 50}, {20, 20}); }, {"Dot", "Icon", "Card", "Panel"}},
  };
  for (const Case& c : cases) {
    Tree t;
    // Cast once first: what the ray caster gathered then must not hide the change.
    EXPECT_EQ(t.At({540, 960}), (Names{"Icon", "Card", "Panel"})) << c.what;
    c.change(t);
    EXPECT_EQ(t.At({540, 960}), c.expected) << c.what;
  }
}

TEST(Raycast, HigherSortOrderCanvasIsHitFirstAndFeedsTheOverUiQuery) {
  Tree t;
  Canvas& popup = UiBuilder::CreateCanvas(t.rt.ActiveScene(), "Popup", 10);
  Image& shade = UiBuilder::CreateImage(popup.Rect(), "Shade");
  shade.Rect().Stretch();
  EXPECT_EQ(t.At({540, 960}), (Names{"Shade", "Icon", "Card", "Panel"}));
  shade.GetGameObject().SetActive(false);

  t.pointer.PressAt(t.Px({100, 1800}));  // empty corner: a press for aiming
  t.Frame();
  EXPECT_FALSE(t.input.IsPointerOverUi());
  EXPECT_FALSE(t.input.PressBeganOverUi());
  t.pointer.MoveTo(t.Px({540, 960}));  // dragged over the panel: still the same press
  t.Frame();
  EXPECT_TRUE(t.input.IsPointerOverUi());
  EXPECT_FALSE(t.input.PressBeganOverUi());
  t.pointer.Release();
  t.pointer.PressAt(t.Px({540, 960}));
  t.Frame();
  EXPECT_TRUE(t.input.PressBeganOverUi());
}
