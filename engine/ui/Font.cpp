/*
 * Turns characters into metrics and distance-field bitmaps, packs the bitmaps into one atlas, and
 * saves or restores that atlas between runs. Find is the main path: GetOwn reads and stores
 * metrics, the fallback font and then the missing-glyph box step in when that fails, and Rasterise
 * fills the atlas when a bitmap is asked for. Prepare does the same work ahead of time within a
 * budget. The shelf position, the full flag and the version describe the atlas contents, so they
 * must change together with the pixels. LoadGlyphCache has to run before the first bitmap is
 * added.
 */
#include "engine/ui/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"

namespace engine {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face belongs to the library, so it is released first; FT_Done_FreeType would otherwise
  // destroy it and leave the handle dangling.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr float kFallbackAdvance = 0.55f;

// FNV-1a, 64 bits.
std::uint64_t Hash(const void* data, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit and gives false, while an empty file that opens
  // gives true.
  ok = static_cast<bool>(in) || in.eof();
  return bytes;
}
}  // namespace

// face_ is set only once FreeType has opened the file. The early returns leave it null, which is
// what Loaded, GetOwn and Advance test to choose fallback behaviour.
std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) {
    Log::Errorf("Font: FreeType failed to start; \"{}\" uses fallback metrics", path);
    return font;
  }
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
    // Keeps ~Face from releasing a handle left by a failed open.
    face->face = nullptr;
    Log::Errorf("Font: cannot open \"{}\" (missing or not a font); text uses fallback metrics", path);
    return font;
  }
  FT_UInt spread = kSpread;
  // Has to precede rendering, because the spread decides how wide a margin the renderer adds
  // around each outline.
  FT_Property_Set(face->library, "sdf", "spread", &spread);
  FT_Set_Pixel_Sizes(face->face, 0, kBaseSize);
  // Face metrics are in font units; dividing by units per em makes them independent of size, so an
  // ascender of 800 in a 1000-unit face becomes 0.8. Faces that are not scalable can report 0
  // here, hence the substitute.
  const float upem = face->face->units_per_EM > 0 ? static_cast<float>(face->face->units_per_EM) : 1000.0f;
  font->ascender_ = static_cast<float>(face->face->ascender) / upem;
  font->descender_ = static_cast<float>(face->face->descender) / upem;
  font->lineHeight_ = static_cast<float>(face->face->height) / upem;
  if (font->lineHeight_ <= 0) font->lineHeight_ = font->ascender_ - font->descender_;
  font->face_ = std::move(face);
  bool read = false;
  const std::string bytes = ReadAll(path, read);
  font->fileHash_ = Hash(bytes.data(), bytes.size());
  // calloc, not a zero-filled vector: a block this size comes from fresh pages that stay unbacked
  // until a glyph is written into them.
  font->atlas_.reset(static_cast<std::uint8_t*>(std::calloc(kAtlasBytes, 1)));
  if (!font->atlas_) {
    // Marking the atlas full makes Rasterise return before it touches the null buffer, while
    // metrics and layout keep working.
    font->atlasFull_ = true;
    Log::Errorf("Font: no memory for the glyph atlas of \"{}\"; its glyphs are not drawn", path);
  }
  return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t c) const { return face_ && FT_Get_Char_Index(face_->face, c) != 0; }

// Returns null when this face lacks the character or cannot load it, and remembers that in absent_
// so FreeType is asked once. The returned pointer stays valid as more glyphs are added, since
// unordered_map does not move its elements on a rehash.
Font::Glyph* Font::GetOwn(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
  if (!face_ || absent_.count(c)) return nullptr;
  const FT_UInt index = FT_Get_Char_Index(face_->face, c);
  if (index == 0) {
    absent_.insert(c);
    return nullptr;
  }
  if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) {
    absent_.insert(c);
    return nullptr;
  }
  Glyph g;
  g.index = index;
  // FreeType gives the advance in 1/64 pixel: 1792 / 64 = 28 pixels, and 28 / 56 = 0.5 em.
  g.advance = static_cast<float>(face_->face->glyph->advance.x) / 64.0f / kBaseSize;
  return &glyphs_.emplace(c, g).first->second;
}

// Glyph index 0 is the face's own missing-glyph shape. Its advance replaces the fallback value
// only when it loads and is positive, so unknown characters still take up room.
Font::Glyph* Font::Missing() {
  if (!missing_) {
    missing_ = std::make_unique<Glyph>();
    missing_->index = 0;
    missing_->advance = kFallbackAdvance;
    if (face_ && FT_Load_Glyph(face_->face, 0, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) == 0 && face_->face->glyph->advance.x > 0)
      missing_->advance = static_cast<float>(face_->face->glyph->advance.x) / 64.0f / kBaseSize;
  }
  return missing_.get();
}

const Font::Glyph* Font::Find(char32_t c, const Font*& owner, bool raster) {
  Glyph* g = GetOwn(c);
  Font* f = this;
  // The fallback is searched one level deep, through GetOwn and not Find, so a fallback's own
  // fallback is not consulted and two fonts naming each other cannot recurse.
  if (!g && fallback_ && fallback_.get() != this) {
    if (Glyph* fg = fallback_->GetOwn(c)) {
      g = fg;
      f = fallback_.get();
    }
  }
  if (!g) {
    // Control characters such as newline get the box without a warning. The insert succeeds once
    // for each character, which limits the log to one line for each.
    if (face_ && c >= 0x20 && warned_.insert(c).second)
      Log::Warningf("Font: \"{}\" has no glyph for U+{:04X}; drawing the missing-glyph box", path_, static_cast<unsigned>(c));
    g = Missing();
    f = this;
  }
  owner = f;
  // Rasterising through f puts the bitmap into the atlas of the font that owns the glyph, matching
  // the owner handed back to the caller.
  if (raster && !g->rasterised) f->Rasterise(*g);
  return g;
}

bool Font::Prepare(std::u32string_view chars, double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  for (char32_t c : chars) {
    Glyph* g = GetOwn(c);
    if (!g || g->rasterised) continue;
    Rasterise(*g);
    // The clock is read after a glyph is done, so each call with work left finishes at least one
    // glyph, even with a budget of 0. Glyphs already rasterised cost only the lookup.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs) return false;
  }
  return true;
}

float Font::Advance(char32_t c) {
  if (!face_) return kFallbackAdvance;
  const Font* owner = nullptr;
  return Find(c, owner)->advance;
}

void Font::Rasterise(Glyph& g) {
  // Set before anything can fail, so a glyph that cannot be drawn is tried once and then stays
  // without a bitmap.
  g.rasterised = true;
  if (!face_ || atlasFull_) return;
  FT_Face face = face_->face;
  if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return;
  if (face->glyph->outline.n_points == 0) return;  // a space
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return;
  const FT_Bitmap& b = face->glyph->bitmap;
  const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
  if (w <= 0 || h <= 0) return;
  // Glyphs fill shelves from left to right, with a one-pixel gap that keeps filtered sampling from
  // picking up a neighbour. With shelfX_ 980 and w 60, 1041 exceeds 1024, so a new shelf starts;
  // from shelfY_ 1 and shelfH_ 70 it begins at row 72.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) {
    atlasFull_ = true;
    Log::Errorf("Font: the glyph atlas of \"{}\" is full; further glyphs are not drawn", path_);
    return;
  }
  // Rows are copied one by one because the bitmap's pitch can differ from its width and the atlas
  // has its own stride.
  for (int y = 0; y < h; ++y)
    std::memcpy(&atlas_[static_cast<std::size_t>(shelfY_ + y) * kAtlasSize + shelfX_], b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch,
                static_cast<std::size_t>(w));
  const float k = 1.0f / kBaseSize;
  g.offset = {static_cast<float>(face->glyph->bitmap_left) * k, static_cast<float>(face->glyph->bitmap_top) * k};
  g.size = {static_cast<float>(w) * k, static_cast<float>(h) * k};
  // Atlas row 0 is uploaded first, so v grows with the row index; the top of the glyph is row 0.
  g.uvMin = {static_cast<float>(shelfX_) / kAtlasSize, static_cast<float>(shelfY_) / kAtlasSize};
  g.uvMax = {static_cast<float>(shelfX_ + w) / kAtlasSize, static_cast<float>(shelfY_ + h) / kAtlasSize};
  g.hasBitmap = true;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  // Raised only when pixels were added, so a differing version tells a holder of the atlas that
  // its copy is stale.
  ++atlasVersion_;
}

// ---- glyph cache ----------------------------------------------------------------------
// Layout (host byte order; the magic's version changes with it): magic, font file hash, base size,
// spread, atlas size, shelf state, glyph count, glyphs, used atlas rows, the rows' bytes, and a
// hash of everything before it.

namespace {
constexpr char kCacheMagic[8] = {'C', 'S', 'G', 'L', 'Y', 'P', 'H', '1'};

// Records are written to disk as raw memory. The explicit pad brings each to 48 bytes with no
// hidden padding; changing a field changes the file format and calls for a new magic.
struct CachedGlyph {
  std::uint32_t codepoint, index;
  float advance, offset[2], size[2], uvMin[2], uvMax[2];
  std::uint8_t hasBitmap, pad[3];
};
struct CacheHeader {
  char magic[8];
  std::uint64_t fontHash;
  std::int32_t baseSize, spread, atlasSize, shelfX, shelfY, shelfH, atlasFull, glyphs, rows;
};

// NaN fails these comparisons too, so it is rejected along with values out of range.
bool Within01(const float (&v)[2]) { return v[0] >= 0 && v[0] <= 1 && v[1] >= 0 && v[1] <= 1; }
}  // namespace

bool Font::SaveGlyphCache(const std::string& path, std::string& problem) const {
  CacheHeader h{};
  std::memcpy(h.magic, kCacheMagic, sizeof h.magic);
  h.fontHash = fileHash_;
  h.baseSize = kBaseSize, h.spread = kSpread, h.atlasSize = kAtlasSize;
  h.shelfX = shelfX_, h.shelfY = shelfY_, h.shelfH = shelfH_, h.atlasFull = atlasFull_;
  std::vector<CachedGlyph> glyphs;
  for (const auto& [c, g] : glyphs_) {
    if (!g.rasterised) continue;  // metrics alone are cheap to read again
    CachedGlyph e{};
    e.codepoint = static_cast<std::uint32_t>(c), e.index = g.index, e.advance = g.advance;
    e.offset[0] = g.offset.x, e.offset[1] = g.offset.y, e.size[0] = g.size.x, e.size[1] = g.size.y;
    e.uvMin[0] = g.uvMin.x, e.uvMin[1] = g.uvMin.y, e.uvMax[0] = g.uvMax.x, e.uvMax[1] = g.uvMax.y;
    e.hasBitmap = g.hasBitmap;
    glyphs.push_back(e);
  }
  h.glyphs = static_cast<std::int32_t>(glyphs.size());
  // Saves rows down to the bottom of the current shelf plus its gap: shelfY_ 72 and shelfH_ 70
  // give 143 rows, or 146432 bytes, instead of the whole square.
  h.rows = atlas_ ? std::min(kAtlasSize, shelfY_ + shelfH_ + 1) : 0;
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  out.append(reinterpret_cast<const char*>(glyphs.data()), glyphs.size() * sizeof(CachedGlyph));
  out.append(reinterpret_cast<const char*>(atlas_.get()), static_cast<std::size_t>(h.rows) * kAtlasSize);
  const std::uint64_t sum = Hash(out.data(), out.size());
  out.append(reinterpret_cast<const char*>(&sum), sizeof sum);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // Writing beside the target and renaming afterwards means a failed write leaves an earlier cache
  // in place. The inner block closes the stream before the rename.
  const std::string temp = path + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
      problem = path + ": cannot be written";
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    problem = path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool Font::LoadGlyphCache(const std::string& path) {
  // Loading copies pixels from row 0 and replaces the shelf state, which would overwrite glyphs
  // already placed; the version must therefore still be 0.
  if (!face_ || !atlas_ || atlasVersion_ != 0) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  bool read = false;
  const std::string bytes = ReadAll(path, read);
  auto refuse = [&](const char* why) {
    Log::Infof("Font: glyph cache {} {}; glyphs are rasterised afresh", path, why);
    return false;
  };
  // The minimum size is checked first because the hash is read from the last eight bytes and the
  // header from the first ones.
  if (!read || bytes.size() < sizeof(CacheHeader) + sizeof(std::uint64_t)) return refuse("is cut short");
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  if (Hash(bytes.data(), bytes.size() - sizeof sum) != sum) return refuse("is damaged");
  CacheHeader h{};
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kCacheMagic, sizeof h.magic) != 0) return refuse("has another format");
  if (h.fontHash != fileHash_ || h.baseSize != kBaseSize || h.spread != kSpread || h.atlasSize != kAtlasSize)
    return refuse("is for another font or atlas");
  if (h.glyphs < 0 || h.rows < 0 || h.rows > kAtlasSize || h.shelfX < 1 || h.shelfX > kAtlasSize || h.shelfY < 1 ||
      h.shelfH < 0 || h.shelfY + h.shelfH > kAtlasSize)
    return refuse("is damaged");
  // The counts in the header must account for the file's exact size, which bounds both the glyph
  // loop and the copy of the rows.
  const std::size_t need = sizeof h + static_cast<std::size_t>(h.glyphs) * sizeof(CachedGlyph) +
                           static_cast<std::size_t>(h.rows) * kAtlasSize + sizeof sum;
  if (bytes.size() != need) return refuse("is damaged");
  // Glyphs are gathered here first, so a refusal halfway through leaves glyphs_ and the atlas as
  // they were.
  std::unordered_map<char32_t, Glyph> glyphs;
  const char* at = bytes.data() + sizeof h;
  for (std::int32_t i = 0; i < h.glyphs; ++i, at += sizeof(CachedGlyph)) {
    CachedGlyph e{};
    std::memcpy(&e, at, sizeof e);
    if (!Within01(e.uvMin) || !Within01(e.uvMax)) return refuse("is damaged");
    Glyph g;
    g.index = e.index, g.advance = e.advance;
    g.offset = {e.offset[0], e.offset[1]}, g.size = {e.size[0], e.size[1]};
    g.uvMin = {e.uvMin[0], e.uvMin[1]}, g.uvMax = {e.uvMax[0], e.uvMax[1]};
    g.hasBitmap = e.hasBitmap != 0;
    g.rasterised = true;
    glyphs[static_cast<char32_t>(e.codepoint)] = g;
  }
  std::memcpy(atlas_.get(), at, static_cast<std::size_t>(h.rows) * kAtlasSize);
  for (auto& [c, g] : glyphs) glyphs_[c] = g;
  // Later glyphs continue behind the cached ones instead of overwriting them.
  shelfX_ = h.shelfX, shelfY_ = h.shelfY, shelfH_ = h.shelfH;
  atlasFull_ = h.atlasFull != 0;
  ++atlasVersion_;
  return true;
}

// Invalid bytes become U+FFFD. The lead byte gives the number of continuation bytes, each of which
// adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives U+00E9.
std::u32string Font::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0;
    if (c < 0x80) cp = c, n = 0;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, n = 1;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, n = 2;
    else if ((c & 0xF8) == 0xF0) cp = c & 0x07, n = 3;
    else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (n > 0 && i + static_cast<std::size_t>(n) >= s.size()) {  // cut short
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded by itself:
      // C3 41 yields U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(n) + 1;
  }
  return out;
}

}  // namespace engine
