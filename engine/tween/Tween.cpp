#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times are floats summed into doubles: three 0.1 s frames come to a hair under 0.3f. Points
// this close to a cycle's end count as the end, so timings land on the expected frame.
constexpr double kTolerance = 1e-5;
}  // namespace

void Tween::Rewind() {
  pos_ = 0;
  cycle_ = 0;
  stepsDone_ = 0;
  started_ = false;
  completed_ = false;
}

bool Tween::Goto(double position) {
  const double total = TotalLength();
  pos_ = std::clamp(position, 0.0, total);
  if (pos_ + kTolerance >= total) pos_ = total;
  const double t = pos_ - delay_;
  if (t < 0 || (t == 0 && !started_ && duration_ > 0)) return false;
  started_ = true;

  const bool finite = loops_ >= 0;
  const bool atEnd = finite && pos_ >= total;
  long cycle;
  double cycleTime;
  if (finite && (atEnd || duration_ <= 0)) {
    cycle = std::max(0, loops_ - 1);
    cycleTime = duration_;
  } else {
    cycle = static_cast<long>(std::floor(t / duration_));
    cycleTime = t - double(cycle) * duration_;
    if (cycle > 0 && cycleTime < kTolerance) {
      --cycle;  // exactly on a boundary: show the end of the cycle just finished
      cycleTime = duration_;
    }
  }
  const long previous = cycle_;
  cycle_ = cycle;
  const bool backward = loopType_ == LoopType::Yoyo && (cycle % 2) == 1;
  const float shown = static_cast<float>(backward ? duration_ - cycleTime : cycleTime);

  if (cycle > previous && loopType_ == LoopType::Restart) {
    // Finish the cycle just left before starting the next one (sequences fire their callbacks).
    Render(duration_, false);
    Render(shown, true);
  } else {
    Render(shown, false);
  }

  const TweenState before = state_;
  if (onUpdate_) onUpdate_();
  // Cycles whose end has been reached, each reported once.
  const long finished = atEnd ? loops_ : cycle + (cycleTime >= duration_ ? 1 : 0);
  long steps = finished - stepsDone_;
  if (steps > 0) stepsDone_ = finished;
  for (; steps > 0 && onStepComplete_ && state_ == before; --steps) onStepComplete_();
  if (atEnd && !completed_) {
    completed_ = true;
    if (onComplete_ && state_ == before) onComplete_();
  }
  return atEnd;
}

}  // namespace engine
