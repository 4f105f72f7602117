#include "engine/ui/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {
constexpr float kFallbackAdvance = 0.55f;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  auto face = std::make_unique<Face>();
  if (FT_Init_FreeType(&face->library) != 0) {
    Log::Errorf("Font: FreeType failed to start; \"{}\" uses fallback metrics", path);
    return font;
  }
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
    face->face = nullptr;
    Log::Errorf("Font: cannot open \"{}\" (missing or not a font); text uses fallback metrics", path);
    return font;
  }
  FT_UInt spread = kSpread;
  FT_Property_Set(face->library, "sdf", "spread", &spread);
  FT_Set_Pixel_Sizes(face->face, 0, kBaseSize);
  const float upem = face->face->units_per_EM > 0 ? static_cast<float>(face->face->units_per_EM) : 1000.0f;
  font->ascender_ = static_cast<float>(face->face->ascender) / upem;
  font->descender_ = static_cast<float>(face->face->descender) / upem;
  font->lineHeight_ = static_cast<float>(face->face->height) / upem;
  if (font->lineHeight_ <= 0) font->lineHeight_ = font->ascender_ - font->descender_;
  font->face_ = std::move(face);
  font->atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  return font;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t c) const { return face_ && FT_Get_Char_Index(face_->face, c) != 0; }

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
  g.advance = static_cast<float>(face_->face->glyph->advance.x) / 64.0f / kBaseSize;
  return &glyphs_.emplace(c, g).first->second;
}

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
  if (!g && fallback_ && fallback_.get() != this) {
    if (Glyph* fg = fallback_->GetOwn(c)) {
      g = fg;
      f = fallback_.get();
    }
  }
  if (!g) {
    if (face_ && c >= 0x20 && warned_.insert(c).second)
      Log::Warningf("Font: \"{}\" has no glyph for U+{:04X}; drawing the missing-glyph box", path_, static_cast<unsigned>(c));
    g = Missing();
    f = this;
  }
  owner = f;
  if (raster && !g->rasterised) f->Rasterise(*g);
  return g;
}

float Font::Advance(char32_t c) {
  if (!face_) return kFallbackAdvance;
  const Font* owner = nullptr;
  return Find(c, owner)->advance;
}

void Font::Rasterise(Glyph& g) {
  g.rasterised = true;
  if (!face_ || atlasFull_) return;
  FT_Face face = face_->face;
  if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) return;
  if (face->glyph->outline.n_points == 0) return;  // a space
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return;
  const FT_Bitmap& b = face->glyph->bitmap;
  const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
  if (w <= 0 || h <= 0) return;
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
  ++atlasVersion_;
}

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
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(n) + 1;
  }
  return out;
}

}  // namespace engine
