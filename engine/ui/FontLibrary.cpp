/*
 * Holds the two shared fonts, text and icons, and keeps their glyph atlases on disk between runs.
 * Each font is loaded on first use and then lives in a function-local static. UseGlyphCache
 * belongs before any rasterising, since a font adopts a cache only while its atlas is untouched;
 * Prepare then fills in what is still lacking, and SaveGlyphCaches writes back atlases that have
 * changed.
 */
#include "engine/ui/FontLibrary.hpp"

#include <filesystem>

#include "engine/assets/DataRoot.hpp"
#include "engine/core/Log.hpp"

#include "engine/ui/Font.hpp"

namespace engine {

namespace {
constexpr const char* kTextFont = "node_modules/@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff";
constexpr const char* kIconFont = "node_modules/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf";
}  // namespace

// An installed game keeps its fonts in <data root>/assets/fonts; a checkout has them where npm put
// them, under <data root>/node_modules.
std::string FontLibrary::Resolve(const std::string& rel) {
  namespace fs = std::filesystem;
  const fs::path root(DataRoot::Get());
  const fs::path candidates[] = {root / "assets" / "fonts" / fs::path(rel).filename(), root / rel};
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_regular_file(c, ec)) return c.string();
  // With neither file present this path still goes to Font::Load, whose error then names it.
  return candidates[1].string();
}

std::shared_ptr<Font> FontLibrary::Icons() {
  static std::shared_ptr<Font> icons = Font::Load(Resolve(kIconFont));
  return icons;
}

std::shared_ptr<Font> FontLibrary::Text() {
  static std::shared_ptr<Font> text = [] {
    auto f = Font::Load(Resolve(kTextFont));
    // Icon characters can stand inside ordinary text, because Find turns to the icon font for what
    // the text font lacks.
    f->SetFallback(Icons());
    return f;
  }();
  return text;
}

namespace {
struct GlyphCache {
  std::string dir;
  unsigned savedText = 0, savedIcons = 0;  // atlas versions last written or read
};
GlyphCache& Cache() {
  static GlyphCache cache;
  return cache;
}
std::string CacheFile(const std::string& dir, const Font& font) {
  return (std::filesystem::path(dir) / (std::filesystem::path(font.Path()).filename().string() + ".glyphs")).string();
}
}  // namespace

void FontLibrary::UseGlyphCache(const std::string& dir) {
  GlyphCache& c = Cache();
  c.dir = dir;
  const auto text = Text(), icons = Icons();
  // Recording the version after adoption keeps SaveGlyphCaches from rewriting a cache that has
  // gained nothing.
  if (text->LoadGlyphCache(CacheFile(dir, *text))) c.savedText = text->AtlasVersion();
  if (icons->LoadGlyphCache(CacheFile(dir, *icons))) c.savedIcons = icons->AtlasVersion();
}

bool FontLibrary::Prepare(double budgetMs) {
  static const std::u32string ascii = [] {
    std::u32string s;
    // Covers the 94 printable ASCII characters from 0x21 to 0x7E; the space is left out as it has
    // no bitmap.
    for (char32_t c = 0x21; c < 0x7F; ++c) s.push_back(c);
    return s;
  }();
  return Text()->Prepare(ascii, budgetMs);
}

void FontLibrary::SaveGlyphCaches() {
  GlyphCache& c = Cache();
  if (c.dir.empty()) return;
  auto save = [&](const Font& font, unsigned& saved) {
    // A font with nothing rasterised has version 0, equal to the initial saved value, so no empty
    // cache is written.
    if (!font.Loaded() || font.AtlasVersion() == saved) return;
    saved = font.AtlasVersion();  // a failure is logged once, not every time
    std::string problem;
    if (!font.SaveGlyphCache(CacheFile(c.dir, font), problem)) Log::Warningf("Font: glyph cache not kept: {}", problem);
  };
  save(*Text(), c.savedText);
  save(*Icons(), c.savedIcons);
}

}  // namespace engine
