/*
 * Checks where layout groups put their children by comparing each child's corners, measured in its
 * parent's rectangle, with positions worked out by hand. InParent does the measuring through
 * canvas space and ExpectRect compares within a small tolerance. One test rebuilds its group
 * directly, the other lets a frame do it.
 */
#include "UiFixture.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

using namespace engine;

namespace {
// Bottom-left and top-right of a child in its parent's rectangle (origin at the parent's bottom-left).
UiRect InParent(const RectTransform& r) {
  const Mat3 toCanvas = r.LocalToCanvas(), parentToCanvas = r.ParentRect()->LocalToCanvas();
  // Goes from the child's space to the canvas and back down into the parent's. Subtracting pr.min
  // afterwards makes the result independent of where the parent's own origin lies. Only two
  // corners are carried over, so the result describes the child only while it is not turned
  // relative to its parent.
  const Mat3 toParent = glm::inverse(parentToCanvas) * toCanvas;
  const UiRect pr = r.ParentRect()->Rect();
  const UiRect own = r.Rect();
  return {Vec2(toParent * Vec3(own.min, 1)) - pr.min, Vec2(toParent * Vec3(own.max, 1)) - pr.min};
}
void ExpectRect(const UiRect& r, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}
}  // namespace

TEST_F(UiTest, VerticalGroupStacksChildrenTopDownInsidePadding) {
  RectTransform& list = UiBuilder::CreateRect(canvas.Rect(), "List");
  list.Place({0.5f, 0.5f}, {600, 1000});
  auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
  // Left 10, right 30, top 20, bottom 0: the first row's top is therefore at 1000 - 20 = 980.
  group.SetPadding({10, 30, 20, 0});
  group.SetSpacing(15);
  group.SetChildAlignment(TextAnchor::UpperCenter);
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = &UiBuilder::CreateRect(list, "Row");
    rows[i]->SetSizeDelta({200, 100});
  }
  rows[1]->SetPivot({0, 0});  // the pivot must not move the result
  UiBuilder::CreateRect(list, "Hidden").GetGameObject().SetActive(false);  // skipped
  group.Rebuild();
  // Inner width 560 from x=10; a 200-wide row is centred at 10 + 280.
  ExpectRect(InParent(*rows[0]), {190, 880}, {390, 980}, "row 0");
  // Each row starts 100 + 15 below the one before, so this top is 980 - 115 = 865.
  ExpectRect(InParent(*rows[1]), {190, 765}, {390, 865}, "row 1");
  ExpectRect(InParent(*rows[2]), {190, 650}, {390, 750}, "row 2");
}

TEST_F(UiTest, HorizontalGroupControllingWidthsShareTheSpareRoom) {
  RectTransform& bar = UiBuilder::CreateRect(canvas.Rect(), "Bar");
  bar.Place({0.5f, 0.5f}, {1000, 200});
  auto& group = bar.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetSpacing(20);
  group.SetControlChildSize(true, true);
  group.SetChildForceExpand(true, true);
  RectTransform& a = UiBuilder::CreateRect(bar, "A");
  RectTransform& b = UiBuilder::CreateRect(bar, "B");
  RectTransform& fixed = UiBuilder::CreateRect(bar, "Fixed");
  auto& le = fixed.GetGameObject().AddComponent<LayoutElement>();
  le.SetPreferredSize({160, -1});
  // Zero flexible width keeps this child at its preferred 160 even though the group force-expands.
  le.SetFlexibleSize({0, -1});
  a.SetSizeDelta({100, 50});
  b.SetSizeDelta({100, 50});
  Frame();  // the UI system rebuilds active groups every frame
  // Room 1000 - 2*20 spacing - (100+100+160) preferred = 600 spare, split between A and B.
  ExpectRect(InParent(a), {0, 0}, {400, 200}, "A");
  // A grows to 100 + 300 = 400, so B starts at 400 + 20 and ends at 820.
  ExpectRect(InParent(b), {420, 0}, {820, 200}, "B");
  ExpectRect(InParent(fixed), {840, 0}, {1000, 200}, "Fixed");
}
