/*
 * Exercises font loading, UTF-8 decoding, text measuring and wrapping, and the rasterising and
 * caching of glyphs. The label tests go through Text on the fixture's canvas, while the cache and
 * preparation tests load their own Font objects from the library's paths, so each starts with an
 * empty atlas. Failures are expected to show as return values and log messages rather than
 * exceptions.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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
  // The text font has to lack this icon, or measuring it in a label would not exercise the
  // fallback font.
  EXPECT_FALSE(FontLibrary::Text()->HasGlyph(0xF005));
}

TEST(Font, Utf8DecodingSurvivesBrokenBytes) {
  // One, two and three byte sequences in a row: C3 A9 gives E9, and EF 80 85 gives F005.
  EXPECT_EQ(Font::DecodeUtf8("A\xC3\xA9\xEF\x80\x85"), (std::u32string{U'A', 0xE9, 0xF005}));
  // The literal is split because a hex escape takes every hex digit after it, and 'a' is one.
  EXPECT_EQ(Font::DecodeUtf8("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
  // E2 announces three bytes but only two are there; together they become a single replacement
  // character.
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
    // The inner scope ends this capture before the next one begins.
    LogCapture log;
    const float w = t.Measure("\xE4\xB8\xAD", 50).x;  // a CJK character neither font has
    EXPECT_GT(w, 0);
    EXPECT_TRUE(log.Contains("U+4E2D"));
  }
  LogCapture log;
  // A failed load still returns an object, so callers can hand it to a label and test Loaded()
  // instead of a null pointer.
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
  // The second argument is the width to wrap at. Spaces at a break belong to neither line, which
  // the front and back checks below confirm.
  const auto lines = t.Layout(60, 500);
  ASSERT_GT(lines.size(), 1u);
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 500.0f);
    EXPECT_NE(l.chars.front(), U' ');
    EXPECT_NE(l.chars.back(), U' ');
  }
  // Width 0 means no wrapping, not a line with no room.
  EXPECT_EQ(t.Layout(60, 0).size(), 1u);
  // The text has 25 characters, 4 of them spaces, so 21 lines are expected.
  EXPECT_EQ(t.Layout(60, 1).size(), Font::DecodeUtf8("TAP TO FREEZE THE ENEMIES").size() - 4);  // one glyph a line, spaces dropped

  t.SetText("SUPERCALIFRAGILISTIC");
  t.SetWrap(false);
  t.SetBestFit(true, 10, 200);
  const float size = t.ResolvedFontSize();
  EXPECT_LT(size, 200);
  EXPECT_LE(t.Measure(t.GetText(), size).x, 500.0f);
  // One unit larger no longer fits, so the chosen size is the largest to within one unit, not
  // merely some size that fits.
  EXPECT_GT(t.Measure(t.GetText(), size + 1).x, 500.0f);
}

namespace {
// The atlas pixels under one glyph.
std::vector<std::uint8_t> GlyphPixels(const Font& f, const Font::Glyph& g) {
  // Adding a half before the cast rounds to the nearest pixel; plain truncation could lose a pixel
  // to float error in the UVs.
  const int x0 = static_cast<int>(g.uvMin.x * Font::kAtlasSize + 0.5f), x1 = static_cast<int>(g.uvMax.x * Font::kAtlasSize + 0.5f);
  const int y0 = static_cast<int>(g.uvMin.y * Font::kAtlasSize + 0.5f), y1 = static_cast<int>(g.uvMax.y * Font::kAtlasSize + 0.5f);
  std::vector<std::uint8_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.push_back(f.AtlasPixels()[static_cast<std::size_t>(y) * Font::kAtlasSize + x]);
  return out;
}
// Passing true makes Find rasterise the glyph if it is not in the atlas yet; the font that
// supplied it is not needed here.
const Font::Glyph& Raster(Font& f, char32_t c) {
  const Font* owner = nullptr;
  return *f.Find(c, owner, true);
}
}  // namespace

// A second run adopts the first one's glyphs as they were and rasterises only new ones, into free
// atlas space; a cache that is not for this font or not whole is refused and nothing is lost.
TEST(Font, GlyphCacheRoundTripAndRefusals) {
  const std::string textPath = FontLibrary::Text()->Path(), iconPath = FontLibrary::Icons()->Path();
  const std::string dir = ::testing::TempDir() + "/coldsnap_glyph_cache";
  const std::string file = dir + "/text.glyphs";
  // A cache left by an earlier run would break the check below that none exists yet.
  std::filesystem::remove_all(dir);
  auto first = Font::Load(textPath);
  ASSERT_TRUE(first->Loaded());
  EXPECT_FALSE(first->LoadGlyphCache(file));  // none yet, quietly
  for (char32_t c : std::u32string_view(U"COLDSNAP !")) Raster(*first, c);
  std::string problem;
  // The directory was removed above and is not recreated here, so saving has to create it.
  ASSERT_TRUE(first->SaveGlyphCache(file, problem)) << problem;

  auto second = Font::Load(textPath);
  ASSERT_TRUE(second->LoadGlyphCache(file));
  for (char32_t c : std::u32string_view(U"COLDSNAP !")) {
    const Font::Glyph& a = Raster(*first, c);
    const Font::Glyph& b = *[&] {
      const Font* owner = nullptr;
      return second->Find(c, owner, false);  // already rasterised: no raster asked for
    }();
    // Find was told not to rasterise, so a set flag can only come from the loaded cache.
    EXPECT_TRUE(b.rasterised);
    EXPECT_EQ(a.uvMin, b.uvMin);
    EXPECT_EQ(a.uvMax, b.uvMax);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_FLOAT_EQ(a.advance, b.advance);
    EXPECT_EQ(GlyphPixels(*first, a), GlyphPixels(*second, b));
  }
  // A new glyph lands beside the adopted ones and looks as it does when rasterised afresh.
  const Font::Glyph& q = Raster(*second, U'Q');
  const Font::Glyph& fresh = Raster(*first, U'Q');
  // Equal positions show that the cache restores how far the atlas was filled, not just its
  // glyphs: both fonts place Q after the same earlier set.
  EXPECT_EQ(q.uvMin, fresh.uvMin);
  EXPECT_EQ(GlyphPixels(*second, q), GlyphPixels(*first, fresh));
  EXPECT_FALSE(second->LoadGlyphCache(file));  // only before anything is rasterised

  std::ifstream in(file, std::ios::binary);
  // Read before the loop below overwrites the file with broken versions.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string flipped = good;
  // Flipping one bit keeps the length the same, so only a check of the contents can notice it.
  flipped[flipped.size() / 2] ^= 0x40;
  auto iconFont = Font::Load(iconPath);
  Raster(*iconFont, 0xF005);
  // This cache is whole and valid for the icon font, so the only ground for refusing it is that it
  // belongs to another font.
  ASSERT_TRUE(iconFont->SaveGlyphCache(dir + "/icons.glyphs", problem)) << problem;
  std::ifstream iconIn(dir + "/icons.glyphs", std::ios::binary);
  const std::string otherFont((std::istreambuf_iterator<char>(iconIn)), std::istreambuf_iterator<char>());
  const struct {
    const char* what;
    std::string bytes;
    const char* logged;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 100), "damaged"},
      {"tiny", good.substr(0, 10), "cut short"},
      {"one byte changed", flipped, "damaged"},
      {"another font's", otherFont, "another font"},
      {"empty", "", "cut short"},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    // A new font for each case, since a cache is accepted only before anything is rasterised.
    auto font = Font::Load(textPath);
    LogCapture captured;
    EXPECT_FALSE(font->LoadGlyphCache(file)) << c.what;
    EXPECT_TRUE(captured.Contains(c.logged)) << c.what;
    EXPECT_TRUE(Raster(*font, U'C').hasBitmap) << c.what;  // still draws
  }
  // An unwritable place is reported, not thrown.
  EXPECT_FALSE(first->SaveGlyphCache("/proc/coldsnap/text.glyphs", problem));
  // The message has to name the path that failed.
  EXPECT_NE(problem.find("/proc/coldsnap/text.glyphs"), std::string::npos);
}

TEST(Font, PreparingGlyphsAheadOfNeedKeepsToItsBudgetAndFinishes) {
  auto font = Font::Load(FontLibrary::Text()->Path());
  ASSERT_TRUE(font->Loaded());
  const std::u32string_view chars = U"AB\U0001F600C";  // one the font lacks: skipped, never drawn as a box
  // The limit of 10 turns a Prepare that never finishes into a failed count instead of an endless
  // loop.
  int calls = 0;
  while (!font->Prepare(chars, 0) && calls < 10) ++calls;  // a zero budget: one glyph a call
  // A, B and C take one unfinished call each, and the fourth call returns true; the missing
  // character costs no call of its own.
  EXPECT_EQ(calls, 3);
  // The version rises once per rasterised glyph here, so it doubles as a count of the work done.
  EXPECT_EQ(font->AtlasVersion(), 3u);
  for (char32_t c : std::u32string_view(U"ABC")) {
    const Font* owner = nullptr;
    // False again, so Find cannot rasterise a glyph that Prepare left out and hide the omission.
    const Font::Glyph* g = font->Find(c, owner, false);
    EXPECT_TRUE(g->rasterised && g->hasBitmap) << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(font->Prepare(chars, 0));
  EXPECT_EQ(font->AtlasVersion(), 3u) << "nothing is rasterised twice";
}
