/*
 * Builds the UI mesh and inspects its vertices to check how images are cut by their fill amount
 * and how group alpha reaches their colours. Positions come out in screen pixels, half the canvas
 * units used for placing.
 */
#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiMesh.hpp"

#include <cmath>
#include <limits>

using namespace engine;

TEST_F(UiTest, FillAmountIsClampedAndCutsTheQuad) {
  Image& bar = Box(canvas.Rect(), "Bar", {540, 960}, {800, 60});
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs its own row: it compares false with everything, so it can slip through a clamp made
  // of comparisons. It must be stored as 0.
  const struct {
    float in, stored;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}, {nan, 0}};
  for (const auto& c : cases) {
    bar.SetFillAmount(c.in);
    EXPECT_EQ(bar.FillAmount(), c.stored) << c.in;
  }
  UiMesh mesh;
  bar.SetFillAmount(0.25f);
  ui.BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : mesh.vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX - minX, 800 * 0.25f * 0.5f, 1e-3f);  // a quarter of the bar, in pixels
  EXPECT_NEAR(minX, (540 - 400) * 0.5f, 1e-3f);          // filled from the left

  bar.SetFillOrigin(Image::FillOrigin::Right);
  ui.BuildMesh(mesh);
  maxX = -1e9f;
  for (const auto& v : mesh.vertices) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, (540 + 400) * 0.5f, 1e-3f);

  bar.SetFillAmount(0);
  // The same mesh is passed again, so a build has to replace the old vertices.
  ui.BuildMesh(mesh);
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTreeAndShapesShareOneBatch) {
  Image& panel = Box(canvas.Rect(), "Panel", {540, 960}, {800, 800});
  panel.SetColor(Color(1, 1, 1, 0.8f));
  Image& child = Box(panel.Rect(), "Child", {400, 400}, {100, 100});
  panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  child.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  UiMesh mesh;
  ui.BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 12u);
  // The panel has 0.8 × 0.5 = 0.4. The child gets both groups, 0.5 × 0.5 = 0.25, but not the
  // panel's own colour alpha.
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(mesh.vertices[6].color.a, 0.25f);
  EXPECT_EQ(mesh.commands.size(), 1u);
}
