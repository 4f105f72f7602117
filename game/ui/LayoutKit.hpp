#pragma once
// Pieces the view layouts share: the chunky button, a full-screen rectangle and a hidden view
// registered with the scene's view list. Sizes are canvas units of the 1080×1920 reference.
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UIView.hpp"

namespace coldsnap {

class MultiGraphicButton;

namespace layout_kit {

// A rounded, outlined button tinted `color`, with a label, an icon, or an icon beside a label.
MultiGraphicButton& Btn(engine::RectTransform& parent, const char* name, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color, const std::string& label, const char* icon = nullptr, float textSize = 72,
                        engine::Vec2 anchor = {0.5f, 0.5f});

engine::RectTransform& FullScreen(engine::RectTransform& parent, const char* name);

// A full-screen view of class T under `canvas`, hidden until opened, appended to `views`.
template <class T> T& View(engine::RectTransform& canvas, const char* name, std::vector<engine::Handle<UIView>>& views) {
  engine::RectTransform& r = FullScreen(canvas, name);
  T& view = r.GetGameObject().template AddComponent<T>();
  r.GetGameObject().SetActive(false);
  views.emplace_back(&view);
  return view;
}

}  // namespace layout_kit
}  // namespace coldsnap
