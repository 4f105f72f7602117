/*
 * Works out a graphic's tint on demand from the two ends and the start time of its latest fade, so
 * a running fade needs no per-frame step.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

double Graphic::Now(bool unscaled) const {
  const Time& t = GetTime();
  return unscaled ? t.UnscaledTime() : t.GameTime();
}

Color Graphic::CurrentTint() const {
  // With no duration the target holds at once, and the division below is avoided.
  if (fadeDuration_ <= 0) return fadeTo_;
  const float k = static_cast<float>((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_);
  return Lerp(fadeFrom_, fadeTo_, k);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Read before the fade fields are overwritten, so a fade that interrupts another starts from the
  // tint now shown.
  const Color now = CurrentTint();
  if (!useAlpha) target.a = now.a;
  fadeFrom_ = now;
  fadeTo_ = target;
  fadeUnscaled_ = ignoreTimeScale;
  fadeDuration_ = duration > 0 ? duration : 0;
  fadeStart_ = Now(ignoreTimeScale);
  Changed();
}

RectTransform& Graphic::Rect() const { return *GetGameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color_ * CurrentTint();
  c.a *= groupAlpha;
  return c;
}

}  // namespace engine
