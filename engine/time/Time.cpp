#include "engine/time/Time.hpp"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float raw) {
  const float capped = std::clamp(raw, 0.0f, maxDeltaTime_);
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
