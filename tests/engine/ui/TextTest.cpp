#include "UiFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMesh.hpp"

using namespace engine;

TEST(Font, GameFontsLoadFromTheFontPackages) {
  EXPECT_TRUE(FontLibrary::Text()->Loaded()) << FontLibrary::Text()->Path();
  EXPECT_TRUE(FontLibrary::Icons()->Loaded()) << FontLibrary::Icons()->Path();
  EXPECT_TRUE(FontLibrary::Icons()->HasGlyph(0xF005));  // star
  EXPECT_FALSE(FontLibrary::Text()->HasGlyph(0xF005));
}

TEST(Font, Utf8DecodingSurvivesBrokenBytes) {
  EXPECT_EQ(Font::DecodeUtf8("A\xC3\xA9\xEF\x80\x85"), (std::u32string{U'A', 0xE9, 0xF005}));
  EXPECT_EQ(Font::DecodeUtf8("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
  EXPECT_EQ(Font::DecodeUtf8("a\xE2\x82"), (std::u32string{U'a', 0xFFFD}));  // cut short
}

TEST_F(UiTest, TextWidthGrowsWithTheTextAndScalesWithSize) {
  Text& t = UiBuilder::CreateText(canvas.Rect(), "Label", "", 50);
  const float w1 = t.Measure("COIN", 50).x, w2 = t.Measure("COINS", 50).x, w3 = t.Measure("COINS", 100).x;
  EXPECT_GT(w1, 0);
  EXPECT_GT(w2, w1);
  EXPECT_NEAR(w3, 2 * w2, 1e-3f);
  EXPECT_GT(t.Measure("W", 50).x, t.Measure("i", 50).x);  // real metrics, not a fixed width
  const Vec2 two = t.Measure("A\nB", 50);
  EXPECT_NEAR(two.y, 2 * t.Measure("A", 50).y, 1e-3f);
  EXPECT_GT(t.Measure("\xEF\x80\x85", 50).x, 0);  // an icon comes from the fallback font
}

TEST_F(UiTest, MissingGlyphsAndMissingFontsStillLayOut) {
  Text& t = UiBuilder::CreateText(canvas.Rect(), "Label", "", 50);
  {
    LogCapture log;
    const float w = t.Measure("\xE4\xB8\xAD", 50).x;  // a CJK character neither font has
    EXPECT_GT(w, 0);
    EXPECT_TRUE(log.Contains("U+4E2D"));
  }
  LogCapture log;
  auto missing = Font::Load("/nonexistent/dir/Nope.woff");
  EXPECT_FALSE(missing->Loaded());
  EXPECT_TRUE(log.Contains("/nonexistent/dir/Nope.woff"));
  t.SetFont(missing);
  EXPECT_NEAR(t.Measure("abcd", 100).x, 4 * 55.0f, 1e-3f);  // fallback metric: 0.55 em
  t.SetText("abcd");
  UiMesh mesh;
  ui.BuildMesh(mesh);  // draws nothing, does not crash
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(UiTest, WrappingAndBestFitKeepTextInsideItsRectangle) {
  RectTransform& box = UiBuilder::CreateRect(canvas.Rect(), "Box");
  box.Place({0.5f, 0.5f}, {500, 400});
  Text& t = UiBuilder::CreateText(box, "Label", "TAP TO FREEZE THE ENEMIES", 60);
  const auto lines = t.Layout(60, 500);
  ASSERT_GT(lines.size(), 1u);
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 500.0f);
    EXPECT_NE(l.chars.front(), U' ');
    EXPECT_NE(l.chars.back(), U' ');
  }
  EXPECT_EQ(t.Layout(60, 0).size(), 1u);
  EXPECT_EQ(t.Layout(60, 1).size(), Font::DecodeUtf8("TAP TO FREEZE THE ENEMIES").size() - 4);  // one glyph a line, spaces dropped

  t.SetText("SUPERCALIFRAGILISTIC");
  t.SetWrap(false);
  t.SetBestFit(true, 10, 200);
  const float size = t.ResolvedFontSize();
  EXPECT_LT(size, 200);
  EXPECT_LE(t.Measure(t.GetText(), size).x, 500.0f);
  EXPECT_GT(t.Measure(t.GetText(), size + 1).x, 500.0f);
}
