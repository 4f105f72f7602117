// What the renderer draws for a mesh: invisible quads left out, large upright shapes cut into a rim
// and a flat inside that together cover the quad exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/UiDrawList.hpp"

using namespace engine;

namespace {

// An upright shape quad over pixels lo..hi at one pixel per canvas unit, its shape filling it.
std::vector<UiVertex> Shape(Vec2 lo, Vec2 hi, float radius = 0, float outline = 0) {
  const Vec2 pts[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  const Vec2 centre = (lo + hi) * 0.5f;
  std::vector<UiVertex> v(4);
  for (int i = 0; i < 4; ++i)
    v[i] = UiVertex{pts[i], Vec2(0), pts[i] - centre, Vec4((hi - lo) * 0.5f, radius, outline), Vec4(0.2f, 0.4f, 0.8f, 1),
                    Vec4(0, 0, 0, 1), Vec4(1, 0, 1, 0), static_cast<float>(UiDrawMode::Shape)};
  return v;
}

void Add(UiMesh& mesh, const std::vector<UiVertex>& v, UiTextureRef texture = {}) { mesh.AddQuad({v[0], v[1], v[2], v[3]}, texture); }

// The shader's distance to a rounded box's edge (negative inside), in its own units.
float RoundedBox(Vec2 p, Vec4 shape) {
  const Vec2 q = glm::abs(p) - Vec2(shape.x, shape.y) + Vec2(shape.z);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - shape.z;
}

bool Near(Vec4 a, Vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec4(1e-6f))); }

float Area(const UiVertex* q) { return std::abs((q[2].position.x - q[0].position.x) * (q[2].position.y - q[0].position.y)); }

}  // namespace

TEST(UiDrawList, ALargeShapeIsCutIntoARimAndAFlatInsideThatCoverItOnce) {
  struct Case {
    const char* what;
    void (*change)(std::vector<UiVertex>&);
    bool cut;
  };
  const Case cases[] = {
      {"plain rectangle", [](std::vector<UiVertex>&) {}, true},
      {"rounded with an outline", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape.z = 40, c.shape.w = 6; }, true},
      {"top-to-bottom gradient", [](std::vector<UiVertex>& v) { v[1].color = v[2].color = Vec4(1, 0, 0, 1); }, true},
      {"soft shadow", [](std::vector<UiVertex>& v) { for (auto& c : v) c.fill = Vec4(12, 0, 0, 2), c.color.a = 0.35f; }, true},
      {"left-to-right colours", [](std::vector<UiVertex>& v) { v[2].color = v[3].color = Vec4(1, 0, 0, 1); }, false},
      {"one corner's colour alone", [](std::vector<UiVertex>& v) { v[2].color = Vec4(1, 0, 0, 1); }, false},
      {"rotated a little", [](std::vector<UiVertex>& v) { v[1].position.x += 3; v[2].position.x += 3; }, false},
      {"radial fill", [](std::vector<UiVertex>& v) { for (auto& c : v) c.fill = Vec4(0.5f, 0, 1, 1); }, false},
      {"a glyph", [](std::vector<UiVertex>& v) { for (auto& c : v) c.mode = static_cast<float>(UiDrawMode::Glyph); }, false},
      {"a circle", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape = Vec4(150, 150, 150, 0); }, false},
      {"corners as large as the box", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape.z = 149; }, false},
  };
  for (const Case& c : cases) {
    auto quad = Shape({100, 100}, {400, 400});
    c.change(quad);
    UiMesh mesh, out;
    Add(mesh, quad);
    BuildUiDrawList(mesh, 0, out);
    const std::size_t quads = out.vertices.size() / 6;
    EXPECT_EQ(quads > 1, c.cut) << c.what;
    if (!c.cut) {
      EXPECT_EQ(out.vertices.size(), 6u) << c.what;
      continue;
    }
    // The parts tile the quad: their areas add up to it and none reaches outside it.
    float area = 0;
    for (std::size_t q = 0; q < quads; ++q) {
      area += Area(&out.vertices[q * 6]);
      for (int i = 0; i < 6; ++i) {
        const Vec2 p = out.vertices[q * 6 + i].position;
        EXPECT_TRUE(p.x >= 100 && p.x <= 400 && p.y >= 100 && p.y <= 400) << c.what;
      }
    }
    EXPECT_NEAR(area, 300.0f * 300.0f, 0.5f) << c.what;
    // The inside is the last run, flat, and sees the colours the whole quad gave those pixels. It
    // lies where the shader's distance to the edge is below -(outline + blur + smoothing): the set
    // of such points is convex, so its parts' corners tell. It reaches close to the straight edges
    // and keeps the corner radius away only near the corners.
    const UiDrawCommand& inside = out.commands.back();
    ASSERT_EQ(inside.program, UiProgram::Flat) << c.what;
    EXPECT_EQ(inside.blend, quad[0].color.a < 1) << c.what << ": only an opaque inside draws unblended";
    const Vec4 shape = quad[0].shape;
    const float rim = std::max(shape.w, quad[0].fill.w > 1.5f ? quad[0].fill.x : 0.0f) + 1.5f;
    float insideArea = 0, lowest = 400;
    for (std::uint32_t q = inside.first; q < inside.first + inside.count; q += 6) {
      insideArea += Area(&out.vertices[q]);
      for (int i = 0; i < 6; ++i) {
        const UiVertex& in = out.vertices[q + i];
        EXPECT_LE(RoundedBox(in.local, shape), -rim) << c.what << " at " << in.position.x << ", " << in.position.y;
        const float t = (in.position.y - 100) / 300;
        const Vec4 expected = quad[0].color + t * (quad[1].color - quad[0].color);
        EXPECT_NEAR(in.color.r, expected.r, 1e-5f) << c.what;
        EXPECT_NEAR(in.color.a, expected.a, 1e-5f) << c.what;
        lowest = std::min(lowest, in.position.y);
      }
    }
    EXPECT_LE(lowest - 100, rim + 3) << c.what << ": the inside reaches to the straight edge, whatever the corners";
    const float side = 300 - 2 * (rim + 2.5f);
    EXPECT_GE(insideArea, side * side - 4 * std::pow(std::max(shape.z - rim, 0.0f) + 1, 2.0f)) << c.what;
    for (std::uint32_t q = 0; q < inside.first; q += 6) EXPECT_EQ(out.vertices[q].mode, quad[0].mode) << c.what << ": the rim is the shape itself";
  }
}

TEST(UiDrawList, QuadsThatShowNothingAreLeftOutAndTheRestKeepsItsOrderAndRuns) {
  UiMesh mesh, out;
  auto blocker = Shape({0, 0}, {540, 960});  // a raycast target: transparent, full screen
  for (auto& v : blocker) v.color.a = 0;
  Add(mesh, blocker);
  auto ring = Shape({10, 10}, {60, 60}, 0, 4);  // transparent fill, visible outline: kept
  for (auto& v : ring) v.color.a = 0;
  Add(mesh, ring);
  auto glyph = Shape({70, 10}, {90, 40});
  for (auto& v : glyph) v.mode = static_cast<float>(UiDrawMode::Glyph), v.color.a = 0, v.outline.a = 0;
  Font* const atlas = nullptr;
  Add(mesh, glyph, UiTextureRef{atlas, 7});
  auto small = Shape({100, 10}, {140, 50});
  Add(mesh, small);
  Add(mesh, small);
  BuildUiDrawList(mesh, 0, out);
  ASSERT_EQ(out.vertices.size(), 18u);  // the ring and the two small boxes
  ASSERT_EQ(out.commands.size(), 1u);
  EXPECT_EQ(out.vertices[0].position, ring[0].position);
  // Vertices before `firstVertex` (under an opaque cover) are left out too.
  BuildUiDrawList(mesh, 18, out);
  EXPECT_EQ(out.vertices.size(), 12u);
  // With cutting off, a large shape stays one quad (the reference picture).
  UiMesh big;
  Add(big, Shape({0, 0}, {540, 960}, 30, 4));
  BuildUiDrawList(big, 0, out, UiDrawListOptions{false});
  EXPECT_EQ(out.vertices.size(), 6u);
}

// A translucent black rectangle over the whole screen, above an opaque cover, is not drawn: every
// colour before it is darkened by what it lets through instead (two dims: by the product), and what
// comes after it is left alone. Anything else that looks like a dim draws as it is.
TEST(UiDrawList, ADimOverACoverIsFoldedIntoTheColoursUnderIt) {
  const Vec2 screen{540, 960};
  auto dim = [](float alpha) {
    auto v = Shape({0, 0}, {540, 960});
    for (auto& c : v) c.color = Vec4(0, 0, 0, alpha);
    return v;
  };
  struct Case {
    const char* what;
    void (*change)(std::vector<UiVertex>& cover, std::vector<UiVertex>& dim);
    Vec2 space;
    bool folds;
  };
  const Case cases[] = {
      {"a dim over a cover", [](std::vector<UiVertex>&, std::vector<UiVertex>&) {}, screen, true},
      {"the screen's size unknown", [](std::vector<UiVertex>&, std::vector<UiVertex>&) {}, {0, 0}, false},
      {"no cover: the 3D view is under it", [](std::vector<UiVertex>& cover, std::vector<UiVertex>&) { for (auto& c : cover) c.color.a = 0.9f; }, screen, false},
      {"a blue tint, not black", [](std::vector<UiVertex>&, std::vector<UiVertex>& d) { for (auto& c : d) c.color.b = 0.3f; }, screen, false},
      {"short of the top", [](std::vector<UiVertex>&, std::vector<UiVertex>& d) { d[1].position.y = d[2].position.y = 900; }, screen, false},
      {"darker at the bottom", [](std::vector<UiVertex>&, std::vector<UiVertex>& d) { d[0].color.a = d[3].color.a = 0.8f; }, screen, false},
      {"rounded corners", [](std::vector<UiVertex>&, std::vector<UiVertex>& d) { for (auto& c : d) c.shape.z = 20; }, screen, false},
  };
  for (const Case& c : cases) {
    auto cover = Shape({0, 0}, {540, 960});
    for (auto& v : cover) v.color = Vec4(0.5f, 0.5f, 1, 1);
    auto under = Shape({100, 100}, {140, 140}, 0, 4);  // small: drawn whole
    for (auto& v : under) v.outline = Vec4(1, 0.5f, 0, 0.8f);
    auto first = dim(0.6f), second = dim(0.5f);
    c.change(cover, first);
    auto over = Shape({200, 100}, {240, 140});
    UiMesh mesh, out;
    Add(mesh, cover);
    Add(mesh, under);
    Add(mesh, first);
    Add(mesh, second);
    Add(mesh, over);
    BuildUiDrawList(mesh, 0, out, UiDrawListOptions{false}, c.space);
    const std::size_t quads = out.vertices.size() / 6;
    if (!c.folds) {
      // The second dim still folds wherever the first is left: only the first is looked at here.
      const bool secondFolds = c.space.x > 0 && cover[0].color.a >= 1;
      EXPECT_EQ(quads, secondFolds ? 4u : 5u) << c.what;
      EXPECT_TRUE(Near(out.vertices[12].color, first[0].color * (secondFolds ? Vec4(0.5f, 0.5f, 0.5f, 1) : Vec4(1)))) << c.what;
      continue;
    }
    ASSERT_EQ(quads, 3u) << c.what;
    const float keep = 0.4f * 0.5f;
    EXPECT_TRUE(Near(out.vertices[0].color, Vec4(0.5f * keep, 0.5f * keep, keep, 1))) << c.what;
    EXPECT_TRUE(Near(out.vertices[6].outline, Vec4(keep, 0.5f * keep, 0, 0.8f))) << c.what << ": outlines darken too, alpha stays";
    EXPECT_EQ(out.vertices[12].color, over[0].color) << c.what << ": drawn after the dims";
  }
}

// What a later opaque flat inside hides is not drawn: a quad wholly under it is left out, one under
// it across its whole width keeps only the part that shows (with the colours it had there), and
// nothing is hidden by a translucent inside, by one drawn before it, or by one short of its width.
TEST(UiDrawList, WhatALaterOpaqueInsideHidesIsLeftOutOrTrimmed) {
  const UiDrawListOptions options{true, 20000};  // only the card is large enough to be cut
  auto shadow = Shape({100, 60}, {300, 160});    // a soft dark copy, lower than the card
  for (auto& c : shadow) c.fill = Vec4(4, 0, 0, 2), c.color = Vec4(0, 0, 0, 0.35f);
  shadow[1].color = shadow[2].color = Vec4(0, 0, 0, 0.5f);  // darker at the top: the colours must follow the trim
  const auto card = Shape({90, 100}, {310, 300});  // cut: its flat inside covers 92..308 × 102..298
  const auto small = Shape({150, 150}, {200, 200});
  UiMesh mesh, out;
  Add(mesh, shadow);
  Add(mesh, small);  // under the card: hidden
  Add(mesh, card);
  Add(mesh, small);  // over it: drawn
  BuildUiDrawList(mesh, 0, out, options);
  ASSERT_EQ(out.vertices.size(), 7u * 6) << "the shadow's strip, the card's four sides and inside, the small box over it";
  const UiVertex* strip = &out.vertices[0];
  EXPECT_EQ(strip[0].position, Vec2(100, 60));
  EXPECT_EQ(strip[1].position, Vec2(100, 102)) << "the shadow shows only below the card's inside";
  EXPECT_EQ(strip[2].position, Vec2(300, 102));
  EXPECT_NEAR(strip[1].color.a, 0.35f + 0.15f * 0.42f, 1e-6f);
  EXPECT_NEAR(strip[1].local.y, -8.0f, 1e-4f);
  EXPECT_EQ(out.vertices[6].position, card[0].position);
  EXPECT_EQ(out.vertices[36].position, small[0].position);
  struct Case {
    const char* what;
    bool first;
    std::vector<UiVertex> card;
  };
  auto translucent = card;
  for (auto& c : translucent) c.color.a = 0.99f;
  const Case cases[] = {{"translucent", false, translucent}, {"drawn first", true, card}, {"narrower", false, Shape({110, 100}, {310, 300})}};
  for (const Case& c : cases) {
    UiMesh m;
    if (c.first) Add(m, c.card);
    Add(m, shadow);
    if (!c.first) Add(m, c.card);
    BuildUiDrawList(m, 0, out, options);
    ASSERT_EQ(out.vertices.size(), 6u * 6) << c.what;
    const std::size_t at = c.first ? 30 : 0;
    EXPECT_EQ(out.vertices[at].position, shadow[0].position) << c.what;
    EXPECT_EQ(out.vertices[at + 1].position, shadow[1].position) << c.what << ": untrimmed";
  }
}
