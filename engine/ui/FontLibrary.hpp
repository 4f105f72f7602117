#pragma once
// The game's two fonts, loaded once: Lilita One for text (with Font Awesome as its fallback, so
// icons can sit inside a label) and Font Awesome Solid for icon labels. Files are looked for next
// to the binary (assets/fonts/<file>, then the npm path), then in the source tree's node_modules.
#include <memory>
#include <string>

namespace engine {

class Font;

class FontLibrary {
 public:
  static std::shared_ptr<Font> Text();
  static std::shared_ptr<Font> Icons();
  // First existing candidate for an npm-relative path; the source-tree path if none exists.
  static std::string Resolve(const std::string& npmRelativePath);

  // Keeps both fonts' rasterised glyphs in `dir` (one "<font file>.glyphs" each): what is there is
  // adopted now, before anything is drawn, so a second run's first frames carry no font work.
  static void UseGlyphCache(const std::string& dir);
  // Writes the caches of the fonts that rasterised glyphs since they were last written (cheap to
  // call every so often; does nothing without UseGlyphCache).
  static void SaveGlyphCaches();
  // Rasterises the text font's printable ASCII glyphs ahead of need, about `budgetMs` at a time
  // (a first run has no glyph cache: the menu's labels would otherwise rasterise in its first
  // frame); true once all are ready.
  static bool Prepare(double budgetMs);
};

}  // namespace engine
