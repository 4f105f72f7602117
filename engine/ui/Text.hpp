#pragma once
// A text label: UTF-8 text in a font (Lilita One by default, icons through its Font Awesome
// fallback), size in canvas units (the em), colour, alignment inside the rectangle, an outline
// drawn outside the letters (width in canvas units, up to about 0.18 em), word wrapping at the
// rectangle's width, and best fit (the largest size in [min, max] whose wrapped text fits).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class Font;

class Text final : public Graphic {
 public:
  Text();

  const std::string& GetText() const { return text_; }
  void SetText(std::string t) {
    if (t != text_) text_ = std::move(t), Changed();
  }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float s) {
    if ((s > 0 ? s : 0) != fontSize_) fontSize_ = s > 0 ? s : 0, Changed();
  }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) {
    if (a != alignment_) alignment_ = a, Changed();
  }
  Color OutlineColor() const { return outlineColor_; }
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutline(float width, Color color) {
    if (width != outlineWidth_ || color != outlineColor_) outlineWidth_ = width, outlineColor_ = color, Changed();
  }
  // A copy of the text (with its outline) in `color`, drawn behind it moved by `offset`.
  void SetShadow(Vec2 offset, Color color) {
    if (shadow_ && offset == shadowOffset_ && color == shadowColor_) return;
    shadowOffset_ = offset, shadowColor_ = color, shadow_ = true;
    Changed();
  }
  void ClearShadow() {
    if (shadow_) shadow_ = false, Changed();
  }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool w) {
    if (w != wrap_) wrap_ = w, Changed();
  }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) {
    if (s != lineSpacing_) lineSpacing_ = s, Changed();
  }
  void SetBestFit(bool on, float minSize = 10, float maxSize = 200) {
    if (on == bestFit_ && minSize == minSize_ && maxSize == maxSize_) return;
    bestFit_ = on, minSize_ = minSize, maxSize_ = maxSize;
    Changed();
  }
  bool BestFit() const { return bestFit_; }

  // Width and height of `text` on one line per '\n' at `size`, no wrapping.
  Vec2 Measure(std::string_view text, float size) const;
  // The label's own text at its font size, wrapped to the rectangle if wrapping is on.
  Vec2 PreferredSize() const override;
  // The size actually drawn (best fit applied).
  float ResolvedFontSize() const;

  struct Line {
    std::u32string chars;
    float width = 0;  // canvas units
  };
  // Lines at `size`, wrapped to `maxWidth` when positive.
  std::vector<Line> Layout(float size, float maxWidth) const;
  static std::vector<Line> LayoutText(Font& font, std::string_view text, float size, float maxWidth);

  void Populate(UiMesh& mesh, const Mat3& toScreen, float groupAlpha) const override;

 private:
  float LineAdvance(float size) const;
  // The drawn size and lines, kept while the text, its settings and the rectangle's size stay the
  // same: laying out (and best fit's search) is most of a label's cost, and most labels never change.
  struct LaidOut {
    std::string text;
    const Font* font = nullptr;
    Vec2 box{-1, -1};
    float fontSize = -1, minSize = -1, maxSize = -1, lineSpacing = -1;
    bool bestFit = false, wrap = false, valid = false;
    float size = 0;
    std::vector<Line> lines;
  };
  const LaidOut& LayOut(Vec2 box) const;
  mutable LaidOut laidOut_;

  std::string text_;
  float fontSize_ = 48;
  std::shared_ptr<Font> font_;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  bool shadow_ = false;
  Vec2 shadowOffset_{0, -6};
  Color shadowColor_{0, 0, 0, 0.35f};
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minSize_ = 10, maxSize_ = 200;
};

}  // namespace engine
