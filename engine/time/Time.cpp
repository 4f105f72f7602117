#include "engine/time/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::SetTimeScale(float s) {
  if (!std::isfinite(s)) return;
  timeScale_ = s < 0 ? 0 : s;
}

void Time::BeginFrame(float raw) {
  // A broken clock (NaN, negative) must not poison every later time: such a frame lasts 0 s.
  const float capped = std::isfinite(raw) ? std::clamp(raw, 0.0f, maxDeltaTime_) : 0.0f;
  unscaledDeltaTime_ = capped;
  deltaTime_ = capped * timeScale_;
  unscaledTime_ += capped;
  gameTime_ += deltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

bool Time::NextFixedStep() {
  // A tiny tolerance keeps e.g. 0.1 s of frames from yielding 4.999 steps.
  if (accumulator_ + 1e-7 >= fixedDeltaTime_) {
    accumulator_ -= fixedDeltaTime_;
    if (accumulator_ < 0) accumulator_ = 0;
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
  }
  inFixedStep_ = false;
  return false;
}

}  // namespace engine
