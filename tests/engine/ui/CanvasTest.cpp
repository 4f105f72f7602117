#include "UiFixture.hpp"

using namespace engine;

namespace {
void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}
}  // namespace

TEST_F(UiTest, CanvasFitsTheReferenceAreaToTheScreen) {
  struct Case {
    Vec2 screen;
    Canvas::ScaleMode mode;
    float match;
    float scale;
    Vec2 canvasSize;
  };
  const Case cases[] = {
      {{540, 960}, Canvas::ScaleMode::Expand, 0, 0.5f, {1080, 1920}},
      {{1080, 2400}, Canvas::ScaleMode::Expand, 0, 1.0f, {1080, 2400}},  // tall phone: extra height
      {{1920, 1080}, Canvas::ScaleMode::Expand, 0, 0.5625f, {3413.333f, 1920}},  // landscape window
      {{1080, 2400}, Canvas::ScaleMode::MatchWidthOrHeight, 1, 1.25f, {864, 1920}},
      {{1080, 2400}, Canvas::ScaleMode::MatchWidthOrHeight, 0, 1.0f, {1080, 2400}},
  };
  for (const Case& c : cases) {
    canvas.SetScaleMode(c.mode);
    canvas.SetMatchWidthOrHeight(c.match);
    SetScreen(c.screen);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    ExpectNear(canvas.CanvasSize(), c.canvasSize);
  }
}

TEST_F(UiTest, AnchoredElementsFollowTheirAnchorsAtTwoWindowSizes) {
  // A 200×100 badge pinned 40 units inside the top-right corner, and a centred 600-wide bar
  // stretched across the bottom with 50 units of margin.
  RectTransform& badge = UiBuilder::CreateRect(canvas.Rect(), "Badge");
  badge.Place({1, 1}, {200, 100}, {-40, -40}, {1, 1});
  RectTransform& bar = UiBuilder::CreateRect(canvas.Rect(), "Bar");
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetSizeDelta({-100, 80});
  bar.SetAnchoredPosition({0, 50});

  SetScreen({540, 960});  // scale 0.5, canvas 1080×1920
  auto b = badge.ScreenCorners();
  ExpectNear(b[2], {520, 940});  // top-right corner: (1080-40, 1920-40) * 0.5
  ExpectNear(b[0], {420, 890});
  auto s = bar.ScreenCorners();
  ExpectNear(s[0], {25, 25});
  ExpectNear(s[2], {515, 65});

  SetScreen({1080, 2400});  // scale 1, canvas 1080×2400: the badge moves up with the top edge
  b = badge.ScreenCorners();
  ExpectNear(b[2], {1040, 2360});
  ExpectNear(b[0], {840, 2260});
  s = bar.ScreenCorners();
  ExpectNear(s[0], {50, 50});
  ExpectNear(s[2], {1030, 130});
}

TEST_F(UiTest, NestedRectsComposeScaleAndRotationFromTheTransform) {
  RectTransform& panel = UiBuilder::CreateRect(canvas.Rect(), "Panel");
  panel.Place({0.5f, 0.5f}, {400, 200});
  RectTransform& inner = UiBuilder::CreateRect(panel, "Inner");
  inner.Stretch(20);  // 360×160 inside the panel
  EXPECT_EQ(inner.Size(), Vec2(360, 160));

  panel.GetTransform().SetLocalScale({2, 2, 1});
  auto c = inner.ScreenCorners();
  ExpectNear(c[0], {270 - 180, 480 - 80});  // canvas centre (540,960) px is (270,480) at scale 0.5
  ExpectNear(c[2], {270 + 180, 480 + 80});

  panel.GetTransform().SetLocalScale({1, 1, 1});
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  c = inner.ScreenCorners();
  ExpectNear(c[0], {270 + 40, 480 - 90});  // bottom-left corner swings to the lower right
  EXPECT_TRUE(inner.ContainsScreenPoint({270 + 35, 480 + 85}));
  EXPECT_FALSE(inner.ContainsScreenPoint({270 + 85, 480 + 35}));

  panel.GetTransform().SetLocalScale({0.0001f, 0.0001f, 1});  // pop-in start
  EXPECT_FALSE(inner.ContainsScreenPoint({275, 480}));
}
