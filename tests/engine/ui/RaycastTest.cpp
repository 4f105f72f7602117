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

// The caster places each rectangle from its parent's; it must find exactly what asking every
// graphic's own RectTransform finds, bit for bit: deep chains with anchors, pivots, scales
// (zero too) and turns, objects without a rectangle in the middle of a chain, and rectangles moved
// between casts (tweens move them without the tree changing).
TEST(Raycast, PlacingEachRectangleFromItsParentFindsWhatEachRectangleFindsAlone) {
  UiWorld w;
  std::uint32_t rng = 12345;
  auto next = [&] {
    rng = rng * 1664525u + 1013904223u;
    return static_cast<float>(rng >> 8) / 16777215.0f;
  };
  auto range = [&](float a, float b) { return a + (b - a) * next(); };
  std::vector<Image*> images;  // in visit order
  std::function<void(Transform&, int)> grow = [&](Transform& parent, int depth) {
    const int children = depth == 0 ? 4 : static_cast<int>(range(depth < 3 ? 1.0f : 0.0f, 3.99f));
    for (int k = 0; k < children && depth < 6; ++k) {
      const std::string name = parent.GetGameObject().Name() + "/" + std::to_string(k);
      GameObject& g = w.rt.ActiveScene().CreateObject(name, &parent);
      if (depth > 0 && next() < 0.15f) {  // a plain object: the chain of rectangles starts again below it
        grow(g.GetTransform(), depth + 1);
        continue;
      }
      RectTransform& r = g.AddComponent<RectTransform>();
      r.SetAnchors({range(0, 0.5f), range(0, 0.5f)}, {range(0.5f, 1), range(0.5f, 1)});
      r.SetPivot({range(0, 1), range(0, 1)});
      r.SetSizeDelta({range(-200, 300), range(-200, 300)});
      r.SetAnchoredPosition({range(-150, 150), range(-150, 150)});
      g.GetTransform().SetLocalScale(next() < 0.05f ? Vec3(0, 1, 1) : Vec3(range(0.5f, 1.5f), range(0.5f, 1.5f), 1));
      if (next() < 0.3f) g.GetTransform().SetLocalRotation(glm::angleAxis(range(-0.6f, 0.6f), Vec3(0, 0, 1)));
      if (next() < 0.8f) images.push_back(&g.AddComponent<Image>());
      grow(g.GetTransform(), depth + 1);
    }
  };
  grow(w.canvas.GetTransform(), 0);
  w.Frame();
  ASSERT_GT(images.size(), 30u);
  int hitsSeen = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    for (float x = -20; x <= 560; x += 37) {
      for (float y = -20; y <= 980; y += 41) {
        std::vector<Graphic*> expected;
        for (auto it = images.rbegin(); it != images.rend(); ++it)
          if ((*it)->Rect().ContainsScreenPoint({x, y})) expected.push_back(*it);
        std::vector<Graphic*> found;
        for (const auto& h : w.ui.RaycastAll({x, y})) found.push_back(h.graphic.Get());
        ASSERT_EQ(found, expected) << "at " << x << ", " << y;
        hitsSeen += static_cast<int>(found.size());
      }
    }
    // Move and turn some rectangles, as a tween would: nothing in the tree changes.
    for (std::size_t i = round; i < images.size(); i += 3) {
      RectTransform& r = images[i]->Rect();
      r.SetAnchoredPosition(r.AnchoredPosition() + Vec2(range(-80, 80), range(-80, 80)));
      r.SetSizeDelta(r.SizeDelta() * range(0.7f, 1.3f));
      r.GetTransform().SetLocalScale(Vec3(range(0.6f, 1.4f), range(0.6f, 1.4f), 1));
    }
    w.canvas.GetGameObject().GetTransform().SetLocalScale(Vec3(range(0.8f, 1.2f), 1, 1));
  }
  EXPECT_GT(hitsSeen, 1000);  // the points do fall on the rectangles
}
