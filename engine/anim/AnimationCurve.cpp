/*
 * Builds, sorts and evaluates keyed float curves. Construction and AddKey both leave the keys in
 * strictly rising time order, and the tangent builders and the evaluator divide by time
 * differences that rely on it. Evaluate settles the empty, single-key and out-of-range cases
 * first, then hands a time inside the key range to EvaluateInside. The tangent builders work on
 * the keys present when called, so keys added afterwards need them run again.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float dt = t1 - t0;
  const float slope = std::abs(dt) > kEpsilon ? (v1 - v0) / dt : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::Sort() {
  // The sort is stable, so keys with equal times keep their given order and the loop below can
  // tell which came later.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Equal times would make a zero-length segment; the later key wins.
  for (std::size_t i = 1; i < keys_.size();) {
    if (keys_[i].time == keys_[i - 1].time) {
      keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else {
      ++i;
    }
  }
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // lower_bound finds the first key not earlier than the new one, which is the key to replace or
  // the place to insert before.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::SmoothTangents(bool loop) {
  const std::size_t n = keys_.size();
  if (n < 2) {
    for (auto& k : keys_) k.inTangent = k.outTangent = 0;
    return;
  }
  // The slope at an inner key is that of the chord between its neighbours: keys (0, 0), (1, 3),
  // (2, 2) give the middle one (2 - 0) / 2 = 1.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const float dt = keys_[i + 1].time - keys_[i - 1].time;
    const float s = (keys_[i + 1].value - keys_[i - 1].value) / dt;
    keys_[i].inTangent = keys_[i].outTangent = s;
  }
  if (loop && n >= 3) {
    // Across the seam the key before the last and the second key are the neighbours.
    const float dt = (keys_[1].time - keys_[0].time) + (keys_[n - 1].time - keys_[n - 2].time);
    const float s = (keys_[1].value - keys_[n - 2].value) / dt;
    keys_[0].inTangent = keys_[0].outTangent = s;
    keys_[n - 1].inTangent = keys_[n - 1].outTangent = s;
  } else {
    keys_[0].inTangent = keys_[0].outTangent = 0;
    keys_[n - 1].inTangent = keys_[n - 1].outTangent = 0;
  }
}

void AnimationCurve::LinearTangents() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    keys_[i].inTangent = i > 0 ? (keys_[i].value - keys_[i - 1].value) / (keys_[i].time - keys_[i - 1].time) : 0;
    keys_[i].outTangent =
        i + 1 < n ? (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time) : 0;
  }
  // The outer sides of the end keys have no segment, so they copy the inner slope.
  if (n >= 2) {
    keys_[0].inTangent = keys_[0].outTangent;
    keys_[n - 1].outTangent = keys_[n - 1].inTangent;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(time)) {
    if (keys_.size() == 1) return keys_[0].value;
    // Infinities and NaN skip the wrap modes: negative infinity gives the first value, the rest
    // the last.
    return time < 0 ? keys_.front().value : keys_.back().value;
  }
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  auto wrap = [&](WrapMode mode, float t) {
    switch (mode) {
      case WrapMode::Loop: return first + Repeat(t - first, span);
      case WrapMode::PingPong: return first + PingPong(t - first, span);
      case WrapMode::Clamp: break;
    }
    return Clamp(t, first, last);
  };
  // A time exactly on the last key is not wrapped, so a looping curve still returns its last value
  // there.
  if (time < first) time = wrap(preWrap_, time);
  else if (time > last) time = wrap(postWrap_, time);
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (hi == keys_.begin()) return keys_.front().value;
  if (hi == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  // Checked before the Hermite sum, where an infinite tangent would yield infinity or NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per second, so dt scales them to the segment. With flat tangents from 0 to
  // 1, s = 0.25 gives h01 = 0.15625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
