/*
 * Stateless helpers that create rects, images and texts under a given parent and return references
 * for further adjustment. Rect and Box set anchor, size and position, while Label and Icon only
 * create text, so LabelAt and IconAt first make a placed rect and put the text inside it. Btn
 * combines these pieces into one panel image that carries the button component.
 */
#include "game/ui/UiStyle.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MultiGraphicButton.hpp"

namespace coldsnap::ui_style {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;
using engine::UiBuilder;
using engine::Vec2;

Sprite Chunky(float radius) {
  return Sprite::RoundedRect(radius).WithOutline(8, kInk).WithShadow({0, -14}, 10, {0, 0, 0, 0.35f});
}

// Size comes before position here, but Place takes the anchor first. All three are Vec2, so
// swapped arguments would still compile.
RectTransform& Rect(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, Vec2 anchor) {
  RectTransform& r = UiBuilder::CreateRect(parent, name);
  r.Place(anchor, size, pos);
  return r;
}

Image& Box(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, const Sprite& sprite, Color color, Vec2 anchor) {
  Image& img = UiBuilder::CreateImage(parent, name, sprite, color);
  img.Rect().Place(anchor, size, pos);
  return img;
}

Text& Label(RectTransform& parent, const char* name, const std::string& text, float size, Color color) {
  Text& t = UiBuilder::CreateText(parent, name, text, size, color);
  // Outline and shadow scale with the text: size 100 gets a 12 unit outline and a shadow 8 units
  // down.
  t.SetOutline(size * 0.12f, kInk);
  t.SetShadow({0, -size * 0.08f}, {0, 0, 0, 0.35f});
  return t;
}

Text& LabelAt(RectTransform& parent, const char* name, const std::string& text, float size, Vec2 box, Vec2 pos,
              Color color) {
  // `name` goes to the box, while the returned text is its child "Text"; to move the label, move
  // the box.
  RectTransform& r = Rect(parent, name, box, pos);
  return Label(r, "Text", text, size, color);
}

Text& Icon(RectTransform& parent, const char* glyph, float size, Color color) {
  Text& t = UiBuilder::CreateText(parent, "Icon", glyph, size, color);
  t.SetFont(engine::FontLibrary::Icons());
  t.SetOutline(size * 0.08f, kInk);
  return t;
}

Text& IconAt(RectTransform& parent, const char* glyph, float size, Vec2 pos, Color color) {
  RectTransform& r = Rect(parent, "IconBox", {size * 1.3f, size * 1.3f}, pos);
  return Icon(r, glyph, size, color);
}

MultiGraphicButton& Btn(RectTransform& parent, const char* name, Vec2 size, Vec2 pos, Color color,
                        const std::string& label, const char* icon, float textSize, Vec2 anchor) {
  Image& img = Box(parent, name, size, pos, Chunky(size.y * 0.35f).WithGradient(Color::White(), {0.8f, 0.8f, 0.85f, 1}),
                   color, anchor);
  auto& button = img.GetGameObject().AddComponent<MultiGraphicButton>();
  // With neither icon nor label, the last branch still adds an empty label.
  if (icon && !label.empty()) {
    // For a 400 wide button with text size 72, the icon is 64.8 in size and centred at x = -131.6;
    // the label box is 284.8 wide and shifted right by 43.2.
    IconAt(img.Rect(), icon, textSize * 0.9f, {-size.x * 0.5f + textSize * 0.95f, 0});
    RectTransform& r = Rect(img.Rect(), "Label", {size.x - textSize * 1.6f, size.y}, {textSize * 0.6f, 0});
    Label(r, "Text", label, textSize);
  } else if (icon) {
    Icon(img.Rect(), icon, textSize);
  } else {
    Label(img.Rect(), "Text", label, textSize);
  }
  return button;
}

}  // namespace coldsnap::ui_style
