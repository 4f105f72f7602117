#pragma once
// Easing curves for tweens: f(0) = 0, f(1) = 1; the Back curves overshoot (InBack dips below 0 near
// the start, OutBack passes 1 near the end, InOutBack does both).
// The default ease of every tween is OutQuad (fast start, gentle arrival).
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` in [0, 1]; values outside are clamped.
float Evaluate(Ease ease, float t);

}  // namespace engine
