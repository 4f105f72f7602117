#include "game/ui/LayoutKit.hpp"

#include "engine/ui/UiBuilder.hpp"

namespace coldsnap::layout_kit {

engine::RectTransform& FullScreen(engine::RectTransform& parent, const char* name) {
  engine::RectTransform& r = engine::UiBuilder::CreateRect(parent, name);
  r.Stretch();
  return r;
}

}  // namespace coldsnap::layout_kit
