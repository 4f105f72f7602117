/*
 * Breaks UTF-8 text into measured lines and turns them into glyph quads for a UI mesh. Drawing and
 * measuring both go through LayoutText, so a measured size matches what is drawn. Populate takes
 * its size and lines from LayOut, which keeps the last result and, when an input differs, picks
 * the size with ResolvedFontSize and lays out again. Positions are in the rectangle's space with y
 * up, and toScreen is applied to each corner last.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

Text::Text() : font_(FontLibrary::Text()) {}

// Null selects the same library font the constructor uses.
void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = f ? std::move(f) : FontLibrary::Text();
  Changed();
}

float Text::LineAdvance(float size) const { return font_->LineHeight() * size * lineSpacing_; }

std::vector<Text::Line> Text::Layout(float size, float maxWidth) const { return LayoutText(*font_, text_, size, maxWidth); }

// Greedy wrapping in one pass. There is at least one line even for empty text, so an empty label
// still measures one line high. A maxWidth of 0 or less breaks only at newlines.
std::vector<Text::Line> Text::LayoutText(Font& f, std::string_view text, float size, float maxWidth) {
  std::vector<Line> lines(1);
  const std::u32string chars = Font::DecodeUtf8(text);
  std::size_t lastBreak = std::u32string::npos;  // index in the current line after a space
  for (char32_t c : chars) {
    if (c == U'\n') {
      lines.emplace_back();
      lastBreak = std::u32string::npos;
      continue;
    }
    Line* line = &lines.back();
    const float adv = f.Advance(c) * size;
    // With advances of 1 and maxWidth 4, "ab cd" overflows at d: "c" moves to the new line, "ab "
    // loses its space and gets width 2, and d then joins "c". Spaces never trigger a wrap, and an
    // empty line takes a character however wide it is.
    if (maxWidth > 0 && c != U' ' && line->width + adv > maxWidth && !line->chars.empty()) {
      // Move the word being typed to a new line; a single over-long word breaks where it is.
      Line next;
      // When the overflowing character directly follows a space, lastBreak equals the line's
      // length: there is nothing to carry over and the next line starts empty.
      if (lastBreak != std::u32string::npos && lastBreak < line->chars.size()) {
        next.chars = line->chars.substr(lastBreak);
        line->chars.resize(lastBreak);
      }
      while (!line->chars.empty() && line->chars.back() == U' ') line->chars.pop_back();
      line->width = 0;
      for (char32_t lc : line->chars) line->width += f.Advance(lc) * size;
      for (char32_t nc : next.chars) next.width += f.Advance(nc) * size;
      lines.push_back(std::move(next));
      // push_back may have moved the lines in memory, so the pointer must be taken again before
      // the character is added.
      line = &lines.back();
      lastBreak = std::u32string::npos;
    }
    if (c == U' ' && line->chars.empty() && lines.size() > 1) continue;  // no leading space after a wrap
    line->chars.push_back(c);
    line->width += adv;
    if (c == U' ') lastBreak = line->chars.size();
  }
  return lines;
}

Vec2 Text::Measure(std::string_view text, float size) const {
  const auto lines = LayoutText(*font_, text, size, 0);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return {w, LineAdvance(size) * static_cast<float>(lines.size())};
}

Vec2 Text::PreferredSize() const {
  const float maxW = wrap_ && GetGameObject().GetComponent<RectTransform>() ? Rect().Size().x : 0;
  const auto lines = Layout(fontSize_, maxW);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return {w, LineAdvance(fontSize_) * static_cast<float>(lines.size())};
}

// Bisects whole sizes, relying on a size that fits implying that smaller ones do too. From 10 to
// 200 the first try is 105, leaving 105 to 200 or 10 to 104.
float Text::ResolvedFontSize() const {
  if (!bestFit_) return fontSize_;
  const Vec2 box = Rect().Size();
  auto fits = [&](float size) {
    const auto lines = Layout(size, wrap_ ? box.x : 0);
    for (const auto& l : lines)
      if (l.width > box.x + 0.01f) return false;
    return LineAdvance(size) * static_cast<float>(lines.size()) <= box.y + 0.01f;
  };
  int lo = static_cast<int>(std::ceil(minSize_)), hi = static_cast<int>(std::floor(maxSize_));
  // A range without a whole number (10.2 to 10.8 gives lo 11, hi 10) or text too big even at the
  // smallest size falls back to minSize_, so the result may overflow the box.
  if (hi < lo || !fits(static_cast<float>(lo))) return minSize_;
  while (lo < hi) {  // largest whole size that fits
    // Rounding up keeps the loop finite: with lo 10 and hi 11, rounding down would try 10 again
    // and again.
    const int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid))) lo = mid;
    else hi = mid - 1;
  }
  return static_cast<float>(lo);
}

// Whatever changes the line breaks or the chosen size must be part of this comparison, or stale
// lines get drawn. Alignment, colours, outline and shadow are applied in Populate and need no
// entry. The returned reference is to the shared cache, which a later call may overwrite.
const Text::LaidOut& Text::LayOut(Vec2 box) const {
  LaidOut& l = laidOut_;
  if (l.valid && l.text == text_ && l.font == font_.get() && l.box == box && l.fontSize == fontSize_ &&
      l.minSize == minSize_ && l.maxSize == maxSize_ && l.lineSpacing == lineSpacing_ && l.bestFit == bestFit_ &&
      l.wrap == wrap_)
    return l;
  l.text = text_;
  l.font = font_.get();
  l.box = box;
  l.fontSize = fontSize_;
  l.minSize = minSize_;
  l.maxSize = maxSize_;
  l.lineSpacing = lineSpacing_;
  l.bestFit = bestFit_;
  l.wrap = wrap_;
  l.size = ResolvedFontSize();
  l.lines = l.size > 0 ? Layout(l.size, wrap_ ? box.x : 0) : std::vector<Line>{};
  l.valid = true;
  return l;
}

void Text::Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const {
  if (text_.empty() || !font_->Loaded()) return;
  const UiRect box = Rect().Rect();
  const LaidOut& laid = LayOut(box.Size());
  const float size = laid.size;
  if (size <= 0) return;
  const std::vector<Line>& lines = laid.lines;
  const float lineH = LineAdvance(size);
  const float blockH = lineH * static_cast<float>(lines.size());
  // With a box 100 high, a block of 60 and middle alignment, the top sits 20 below the box's upper
  // edge. A block taller than the box sticks out equally at both ends.
  const float top = box.max.y - (box.Size().y - blockH) * AnchorFractionDown(alignment_);
  // Centre the line box on the letters' visible height (ascender to descender).
  const float glyphH = (font_->Ascender() - font_->Descender()) * size;
  const float firstBaseline = top - (lineH - glyphH) * 0.5f - font_->Ascender() * size;
  const Vec4 fill = DrawColor(groupAlpha).ToVec4();
  Color oc = outlineColor_;
  oc.a *= fill.a;
  // Outline width in distance-field units: canvas units → atlas pixels → field value.
  const float sdfOutline = std::clamp(outlineWidth_ * Font::kBaseSize / size / (2.0f * Font::kSpread), 0.0f, 0.45f);
  // Pass 0 draws the shadow (when set), pass 1 the text.
  for (int pass = shadow_ ? 0 : 1; pass < 2; ++pass) {
    Vec4 fc = fill, occ = oc.ToVec4();
    Vec2 shift{0, 0};
    if (pass == 0) {
      Color sc = shadowColor_;
      sc.a *= fill.a;
      // Fill and outline share one colour, so the shadow is a single silhouette of the outlined
      // letters.
      fc = occ = sc.ToVec4();
      shift = shadowOffset_;
    }
    float baseline = firstBaseline + shift.y;
    for (const Line& line : lines) {
      float pen = box.min.x + (box.Size().x - line.width) * AnchorFractionX(alignment_) + shift.x;
      for (char32_t c : line.chars) {
        const Font* owner = nullptr;
        // Find sets owner to the font that supplied the glyph; the quad must use that font's
        // texture, since a fallback's glyph is not in font_'s own.
        const Font::Glyph* g = font_->Find(c, owner, true);
        if (g->hasBitmap) {
          const Vec2 tl{pen + g->offset.x * size, baseline + g->offset.y * size};
          const Vec2 br{tl.x + g->size.x * size, tl.y - g->size.y * size};
          // Corners run bottom-left, top-left, top-right, bottom-right, and uvs must follow the
          // same order; uvMax.y belongs to the bottom edge.
          const Vec2 pts[4] = {{tl.x, br.y}, tl, {br.x, tl.y}, br};
          const Vec2 uvs[4] = {{g->uvMin.x, g->uvMax.y}, g->uvMin, {g->uvMax.x, g->uvMin.y}, g->uvMax};
          UiVertex v[4];
          for (int i = 0; i < 4; ++i)
            v[i] = UiVertex{Vec2(toScreen * Vec3(pts[i], 1)), uvs[i], Vec2(0), Vec4(0, 0, 0, sdfOutline), fc, occ, Vec4(1, 0, 1, 0),
                            static_cast<float>(UiDrawMode::Glyph)};
          mesh.AddQuad(v, UiTextureRef{owner, 0});
        }
        pen += g->advance * size;
      }
      baseline -= lineH;
    }
  }
}

}  // namespace engine
