/*
 * Plays a caption's entrance and exit as two delayed steps. Start looks up the canvas group and
 * rect on its own object, then Run schedules both steps; a missing component just skips its part
 * of the effect.
 */
#include "game/ui/hud/SplashText.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiTweens.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SplashText);

namespace coldsnap {

void SplashText::Start() {
  _canvasGroup = engine::Handle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
  _rectTransform = engine::Handle<engine::RectTransform>(GetComponent<engine::RectTransform>());
  Run();
}

void SplashText::Run() {
  if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(0);
  Invoke(_delayTime, [this] {
    if (engine::RectTransform* r = _rectTransform.Get())
      engine::UiTweens::AnchorPos(*r, {r->AnchoredPosition().x, -885}, 0.2f);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) {
      g->SetAlpha(0);
      engine::UiTweens::Fade(*g, 1, 0.2f);
    }
  });
  // Counted from the same moment as the first step. With the default delay of 0.5, the caption
  // enters at 0.5, rests from 0.7, leaves at 1.45 and is gone at 1.65.
  Invoke(_delayTime + 0.2f + 0.75f, [this] {
    if (engine::RectTransform* r = _rectTransform.Get())
      engine::UiTweens::AnchorPos(*r, {r->AnchoredPosition().x, -750}, 0.2f);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) engine::UiTweens::Fade(*g, 0, 0.2f);
  });
}

}  // namespace coldsnap
