#pragma once
// A FreeType face with a signed-distance-field glyph atlas. Glyphs are rasterised once at
// kBaseSize pixels as distance fields (kSpread pixels each side of the edge), so one atlas draws
// crisp text and outlines at any size. Metrics are read on demand, so measuring needs no GL.
// A font whose file cannot be read logs an error naming the file and answers fallback metrics
// (every character 0.55 em wide), so layout still works headless and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Font {
 public:
  static constexpr int kBaseSize = 56;   // pixels per em in the atlas
  static constexpr int kSpread = 10;     // distance field reach, atlas pixels
  static constexpr int kAtlasSize = 1024;

  struct Glyph {
    float advance = 0;         // em
    Vec2 offset{0, 0};         // bitmap's top-left from the pen, em (y up)
    Vec2 size{0, 0};           // bitmap size, em
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    bool hasBitmap = false;    // false for spaces, or until rasterised
    bool rasterised = false;
    unsigned index = 0;        // glyph index in the face
  };

  // Never null. `path` is used as given (see FontLibrary for resolution).
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const { return face_ != nullptr; }
  const std::string& Path() const { return path_; }
  // Characters this font lacks are looked up here (e.g. icons inside text).
  void SetFallback(std::shared_ptr<Font> f) { fallback_ = std::move(f); }
  const std::shared_ptr<Font>& Fallback() const { return fallback_; }

  float Ascender() const { return ascender_; }    // em
  float Descender() const { return descender_; }  // em, negative
  float LineHeight() const { return lineHeight_; }
  bool HasGlyph(char32_t c) const;
  // Metrics of `c` in this font, the fallback, or the missing-glyph box of this font.
  // `owner` tells which font's atlas holds it. With `raster` the bitmap is made ready.
  const Glyph* Find(char32_t c, const Font*& owner, bool raster = false);
  float Advance(char32_t c);  // em
  // Rasterises this font's own glyphs among `chars` that are not yet, until about `budgetMs` have
  // gone; true once every one of them is ready (call again on a later frame otherwise).
  bool Prepare(std::u32string_view chars, double budgetMs);

  // Atlas: single-channel distance values, kAtlasSize square. Version changes on every addition.
  // Allocated zeroed and written only where glyphs go, so the system backs only the rows in use
  // (a few hundred kB of the square's 1 MB); empty if the memory could not be had.
  std::span<const std::uint8_t> AtlasPixels() const { return {atlas_.get(), atlas_ ? kAtlasBytes : 0}; }
  unsigned AtlasVersion() const { return atlasVersion_; }

  static std::u32string DecodeUtf8(std::string_view text);

  // ---- glyph cache: rasterising a distance-field glyph takes milliseconds, so the glyphs a run
  // rasterised are kept on disk for the next one.
  // Writes the rasterised glyphs and the used part of the atlas to `path` (a temp file renamed
  // over it); false with `problem` when it cannot be written.
  bool SaveGlyphCache(const std::string& path, std::string& problem) const;
  // Adopts a cache written for this same font file and atlas layout, only while nothing has been
  // rasterised yet. A missing file answers false quietly; another font's, a damaged or a cut-short
  // file is logged and ignored, and glyphs are then rasterised as they are needed.
  bool LoadGlyphCache(const std::string& path);

 private:
  Font() = default;
  Glyph* GetOwn(char32_t c);
  void Rasterise(Glyph& g);
  Glyph* Missing();

  struct Face;
  std::string path_;
  std::uint64_t fileHash_ = 0;  // of the font file's bytes: a cache is for this file only
  std::unique_ptr<Face> face_;
  std::shared_ptr<Font> fallback_;
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_set<char32_t> absent_;  // not in this face
  std::unordered_set<char32_t> warned_;  // in no font; logged once
  std::unique_ptr<Glyph> missing_;
  static constexpr std::size_t kAtlasBytes = static_cast<std::size_t>(kAtlasSize) * kAtlasSize;
  struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint8_t[], FreeBytes> atlas_;
  unsigned atlasVersion_ = 0;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  bool atlasFull_ = false;
};

}  // namespace engine
