// How UI geometry is split into draw runs and when a quad hides everything drawn before it.
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMesh.hpp"

using namespace engine;

// Builds one panel with children chosen so that neighbours either share a program and texture or
// differ in one of them, then checks the runs in order.
TEST_F(UiTest, RunsSplitWhereTheProgramOrTheTextureChangesAndNowhereElse) {
  Image& back = Box(canvas.Rect(), "Back", {540, 960}, {800, 800});
  back.SetSprite(Sprite::RoundedRect(40).WithShadow({0, -10}));
  Box(back.Rect(), "Badge", {100, 100}, {80, 80}).SetSprite(Sprite::Circle());
  UiBuilder::CreateText(back.Rect(), "Title", "GO", 60);
  UiBuilder::CreateText(back.Rect(), "Sub", "ON", 40);
  Image& timer = Box(back.Rect(), "Timer", {600, 600}, {100, 100});
  timer.SetFillMethod(Image::FillMethod::Radial360);
  timer.SetFillAmount(0.3f);
  Box(back.Rect(), "Front", {400, 200}, {50, 50});
  UiMesh mesh;
  ui.BuildMesh(mesh);
  std::vector<UiProgram> programs;
  // Holds the end of the previous run. With every run starting there and the last ending at the
  // vertex count, no vertex is skipped, drawn twice or left over.
  std::uint32_t next = 0;
  for (const UiDrawCommand& c : mesh.commands) {
    programs.push_back(c.program);
    EXPECT_EQ(c.first, next) << "runs follow each other in drawing order";
    next = c.first + c.count;
    // The two shape programs go without a texture and any other run must have one.
    EXPECT_EQ(c.texture.Empty(), c.program == UiProgram::Shape || c.program == UiProgram::RadialShape);
  }
  EXPECT_EQ(next, mesh.vertices.size());
  // Shadow, panel and badge share a run; both labels share the text atlas; the radial fill needs
  // its own program, and the shape after it starts a new plain run.
  EXPECT_EQ(programs, (std::vector<UiProgram>{UiProgram::Shape, UiProgram::Glyph, UiProgram::RadialShape, UiProgram::Shape}));
}

// Each case starts from a quad that does cover and alters one property, so a failure names the
// rule that broke.
TEST(UiMesh, OnlyAnOpaqueUprightPlainRectangleOverTheWholeScreenHidesWhatIsBeforeIt) {
  const Vec2 screen{540, 960};
  // Corners go bottom left, top left, top right, bottom right, with y upwards. The cases rely on
  // this: indices 2 and 3 are the right edge, 1 and 2 the top.
  auto quad = [](Vec2 lo, Vec2 hi) {
    UiVertex c[4];
    const Vec2 pts[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    // The first two shape values are the half size: the cover from (-20, -20) to (560, 980) gives
    // (290, 500). The cases below use the third for corner rounding and the fourth for outline
    // width.
    for (int i = 0; i < 4; ++i)
      c[i] = UiVertex{pts[i], Vec2(0), Vec2(0), Vec4((hi - lo) * 0.5f, 0, 0), Vec4(0.1f, 0.2f, 0.5f, 1), Vec4(0), Vec4(1, 0, 1, 0),
                      static_cast<float>(UiDrawMode::Shape)};
    return std::vector<UiVertex>(c, c + 4);
  };
  struct Case {
    const char* what;
    void (*change)(std::vector<UiVertex>&);
    bool covers;
  };
  // The rotated case still spans the screen: its left edge runs from x = -20 to -17 and its right
  // from 560 to 563. It is refused for not being upright, not for leaving a gap. The 539 and 959
  // cases miss by a single pixel.
  const Case cases[] = {
      {"plain opaque rectangle", [](std::vector<UiVertex>&) {}, true},
      {"one corner a little translucent", [](std::vector<UiVertex>& v) { v[2].color.a = 0.99f; }, false},
      {"rounded corners", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape.z = 8; }, false},
      {"translucent outline", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape.w = 4, c.outline = Vec4(0, 0, 0, 0.5f); }, false},
      {"opaque outline", [](std::vector<UiVertex>& v) { for (auto& c : v) c.shape.w = 4, c.outline = Vec4(0, 0, 0, 1); }, true},
      {"soft shadow", [](std::vector<UiVertex>& v) { for (auto& c : v) c.fill = Vec4(8, 0, 0, 2); }, false},
      {"radial fill", [](std::vector<UiVertex>& v) { for (auto& c : v) c.fill = Vec4(0.99f, 0, 1, 1); }, false},
      {"a glyph", [](std::vector<UiVertex>& v) { for (auto& c : v) c.mode = static_cast<float>(UiDrawMode::Glyph); }, false},
      {"a texture", [](std::vector<UiVertex>& v) { for (auto& c : v) c.mode = static_cast<float>(UiDrawMode::Texture); }, false},
      {"short of the right edge", [](std::vector<UiVertex>& v) { v[2].position.x = v[3].position.x = 539; }, false},
      {"short of the top", [](std::vector<UiVertex>& v) { v[1].position.y = v[2].position.y = 959; }, false},
      {"rotated a little", [](std::vector<UiVertex>& v) { v[1].position.x += 3; v[2].position.x += 3; }, false},
  };
  for (const Case& c : cases) {
    UiMesh mesh;
    auto under = quad({100, 100}, {200, 200});
    // This small quad comes first so that the cover does not start at 0. A quad takes six
    // vertices, which is why the expected result is 6.
    mesh.AddQuad({under[0], under[1], under[2], under[3]});
    auto cover = quad({-20, -20}, {560, 980});
    c.change(cover);
    mesh.AddQuad({cover[0], cover[1], cover[2], cover[3]});
    mesh.AddQuad({under[0], under[1], under[2], under[3]});  // drawn over the cover: never hidden
    const auto found = mesh.LastCover(screen);
    EXPECT_EQ(found.has_value(), c.covers) << c.what;
    // Testing found as well keeps a failed expectation above from dereferencing an empty optional.
    if (c.covers && found) {
      EXPECT_EQ(*found, 6u) << c.what;
    }
  }
  // Of two covers the later one counts; an exact fit counts; nothing covers an empty screen.
  UiMesh two;
  auto exact = quad({0, 0}, screen);
  // The two identical covers start at vertices 0 and 6, so the answer 6 proves that the later one
  // wins.
  for (int i = 0; i < 2; ++i) two.AddQuad({exact[0], exact[1], exact[2], exact[3]});
  EXPECT_EQ(two.LastCover(screen), std::optional<std::uint32_t>(6));
  EXPECT_FALSE(two.LastCover({0, 0}).has_value());
  EXPECT_FALSE(UiMesh().LastCover(screen).has_value());
}

TEST_F(UiTest, AStretchedOverlayCoversOnceItsFadeIsCompleteAndNotBefore) {
  // Both gradient colours have alpha 1, which leaves the group's alpha as the only thing deciding
  // whether the overlay covers.
  Image& overlay = UiBuilder::CreateImage(canvas.Rect(), "Overlay", Sprite::Rect().WithGradient({0.2f, 0.3f, 0.6f, 1}, {0.05f, 0.08f, 0.2f, 1}));
  overlay.Rect().Stretch();
  Box(canvas.Rect(), "Card", {540, 960}, {600, 400}).SetSprite(Sprite::RoundedRect(30));
  auto& group = overlay.GetGameObject().AddComponent<CanvasGroup>();
  UiMesh mesh;
  // Even 0.999 must not count as opaque, since what lies beneath would still show through
  // slightly. The same mesh is passed each time.
  for (const auto& [alpha, covers] : {std::pair{0.5f, false}, {0.999f, false}, {1.0f, true}}) {
    group.SetAlpha(alpha);
    ui.BuildMesh(mesh);
    EXPECT_EQ(mesh.LastCover({540, 960}).has_value(), covers) << alpha;
  }
  // The overlay is the first child, so its quad starts at 0. The result also shows that BuildMesh
  // replaces the earlier contents: had it appended, the covering quad would start further on.
  EXPECT_EQ(mesh.LastCover({540, 960}), std::optional<std::uint32_t>(0));
}
