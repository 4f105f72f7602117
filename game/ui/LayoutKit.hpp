#pragma once
// Pieces the view layouts share besides the look (UiStyle): a full-screen rectangle, the gold pill
// and a hidden view registered with the scene's view list.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UIView.hpp"

namespace coldsnap {

namespace layout_kit {

engine::RectTransform& FullScreen(engine::RectTransform& parent, const char* name);

// A coin and a number in a pill; returns the number's label.
engine::Text& GoldPill(engine::RectTransform& parent, engine::Vec2 pos, engine::Vec2 anchor);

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
