#pragma once
// Tweens of UI values on the runtime's tween manager, through the toolkit's getters and setters.
// Rect tweens name the object's transform as their target (TweenManager::Kill(gameObject) stops
// them); the others name the component. A destroyed target drops its tweens.
//   UiTweens::AnchorPos(panel.Rect(), {0, 0}, 0.4f).SetEase(Ease::OutBack);
//   UiTweens::Fade(group, 1, 0.25f).SetUnscaled();
// Pop-ins scale the transform: runtime.GetTweens().Scale(panel.GetTransform(), 1, 0.3f).
#include "engine/core/Math.hpp"
#include "engine/tween/TweenRef.hpp"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

class UiTweens {
 public:
  static TweenRef AnchorPos(RectTransform& rect, Vec2 to, float duration);
  static TweenRef SizeDelta(RectTransform& rect, Vec2 to, float duration);
  static TweenRef Fade(CanvasGroup& group, float to, float duration);
  static TweenRef Fade(Graphic& graphic, float to, float duration);
  static TweenRef ColorTo(Graphic& graphic, Color to, float duration);
  static TweenRef Fill(Image& image, float to, float duration);
};

}  // namespace engine
