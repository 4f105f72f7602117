#pragma once
// A tween of any value reached through a getter and a setter: floats, vectors, colours, rotations.
// This is the form other modules build their own targets on (a UI element's anchored position,
// size, alpha or fill): they pass a getter and a setter and name the owning object as the target, so
// the tween drops when that object dies.
#include <functional>
#include <utility>

#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

// Unclamped, so the Back eases overshoot the end value as they should.
inline float TweenInterpolate(float a, float b, float t) { return LerpUnclamped(a, b, t); }
inline Vec2 TweenInterpolate(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenInterpolate(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color TweenInterpolate(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quat TweenInterpolate(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, t); }

template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(end) {}

 protected:
  void Render(float cycleTime, bool) override {
    if (!captured_) {
      from_ = getter_ ? getter_() : T{};
      captured_ = true;
    }
    if (setter_) setter_(TweenInterpolate(from_, to_, EasedFraction(cycleTime)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T from_{};
  T to_;
  bool captured_ = false;
};

}  // namespace engine
