#include "game/ui/LayoutKit.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/MultiGraphicButton.hpp"
#include "game/ui/UiStyle.hpp"

namespace coldsnap::layout_kit {

using namespace ui_style;

MultiGraphicButton& Btn(engine::RectTransform& parent, const char* name, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color, const std::string& label, const char* icon, float textSize,
                        engine::Vec2 anchor) {
  engine::Image& img = Box(parent, name, size, pos,
                           Chunky(size.y * 0.35f).WithGradient(engine::Color::White(), {0.8f, 0.8f, 0.85f, 1}), color, anchor);
  auto& button = img.GetGameObject().AddComponent<MultiGraphicButton>();
  if (icon && !label.empty()) {
    IconAt(img.Rect(), icon, textSize * 0.9f, {-size.x * 0.5f + textSize * 0.95f, 0});
    engine::RectTransform& r = Rect(img.Rect(), "Label", {size.x - textSize * 1.6f, size.y}, {textSize * 0.6f, 0});
    Label(r, "Text", label, textSize);
  } else if (icon) {
    Icon(img.Rect(), icon, textSize);
  } else {
    Label(img.Rect(), "Text", label, textSize);
  }
  return button;
}

engine::RectTransform& FullScreen(engine::RectTransform& parent, const char* name) {
  engine::RectTransform& r = engine::UiBuilder::CreateRect(parent, name);
  r.Stretch();
  return r;
}

}  // namespace coldsnap::layout_kit
