/*
 * Each function pairs a getter and a setter for one UI value and hands them to Make, which starts
 * the tween on the manager of the component's own runtime. The TweenRef comes back to the caller,
 * who can go on configuring the tween.
 */
#include "engine/ui/UiTweens.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
// Getter and setter through a handle, so a tween that outlives its component does nothing.
template <class C, class T, class Get, class Set>
TweenRef Make(C& c, const Object& target, T to, float duration, Get get, Set set) {
  Handle<C> h(c);
  // C is a template parameter, so To<T> needs the template keyword to parse. Once the component is
  // gone the getter gives T{}, which is never applied because the setter then skips its write.
  TweenRef ref = c.GetRuntime().GetTweens().template To<T>(
      [h, get]() -> T { return h ? get(*h.Get()) : T{}; },
      [h, set](const T& v) {
        if (C* p = h.Get()) set(*p, v);
      },
      to, duration);
  // The target may differ from c, as in the rect tweens: values still go through h.
  ref.SetTarget(target);
  return ref;
}
}  // namespace

TweenRef UiTweens::AnchorPos(RectTransform& r, Vec2 to, float d) {
  return Make(r, r.GetTransform(), to, d, [](RectTransform& x) { return x.AnchoredPosition(); },
              [](RectTransform& x, const Vec2& v) { x.SetAnchoredPosition(v); });
}

TweenRef UiTweens::SizeDelta(RectTransform& r, Vec2 to, float d) {
  return Make(r, r.GetTransform(), to, d, [](RectTransform& x) { return x.SizeDelta(); },
              [](RectTransform& x, const Vec2& v) { x.SetSizeDelta(v); });
}

TweenRef UiTweens::Fade(CanvasGroup& g, float to, float d) {
  return Make(g, g, to, d, [](CanvasGroup& x) { return x.Alpha(); }, [](CanvasGroup& x, const float& v) { x.SetAlpha(v); });
}

TweenRef UiTweens::Fade(Graphic& g, float to, float d) {
  return Make(g, g, to, d, [](Graphic& x) { return x.Alpha(); }, [](Graphic& x, const float& v) { x.SetAlpha(v); });
}

TweenRef UiTweens::ColorTo(Graphic& g, Color to, float d) {
  return Make(g, g, to, d, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, const Color& v) { x.SetColor(v); });
}

// The end value is passed on as given; no range is enforced here.
TweenRef UiTweens::Fill(Image& img, float to, float d) {
  return Make(img, img, to, d, [](Image& x) { return x.FillAmount(); }, [](Image& x, const float& v) { x.SetFillAmount(v); });
}

}  // namespace engine
