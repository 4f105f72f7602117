#include "engine/tween/Sequence.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {
constexpr double kTolerance = 1e-5;  // as in Tween: summed float frame times land a hair short
}  // namespace

void Sequence::Grow(double end) {
  if (end > duration_) duration_ = static_cast<float>(end);
}

void Sequence::Insert(double at, std::uint32_t index, std::uint32_t generation, Tween& child) {
  at = std::max(0.0, at);
  if (child.loops_ < 0) child.loops_ = 1;
  child.inSequence_ = true;
  // Keep children sorted by start so earlier parts are applied before later ones.
  auto pos = std::upper_bound(children_.begin(), children_.end(), at, [](double a, const Entry& e) { return a < e.start; });
  children_.insert(pos, Entry{index, generation, at});
  lastStart_ = at;
  Grow(at + child.TotalLength());
}

void Sequence::AppendInterval(float seconds) { Grow(duration_ + std::max(0.0f, seconds)); }

void Sequence::PrependInterval(float seconds) {
  const double s = std::max(0.0f, seconds);
  for (auto& e : children_) e.start += s;
  for (auto& c : callbacks_) c.at += s;
  lastStart_ += s;
  duration_ += static_cast<float>(s);
}

void Sequence::InsertCallback(double at, std::function<void()> fn) {
  if (!fn) return;
  at = std::max(0.0, at);
  auto pos = std::upper_bound(callbacks_.begin(), callbacks_.end(), at, [](double a, const Callback& c) { return a < c.at; });
  callbacks_.insert(pos, Callback{at, std::move(fn)});
  Grow(at);
}

void Sequence::Render(float cycleTime, bool restarted) {
  double now = cycleTime;
  if (duration_ > 0) now = std::clamp(double(Evaluate(ease_, cycleTime / duration_)) * duration_, 0.0, double(duration_));
  if (restarted) {
    // A new cycle: put every started part back to its start, latest first, so the earliest wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      Tween* c = manager_->Resolve(it->index, it->generation);
      if (!c || !c->started_ || !c->TargetAlive()) continue;
      c->Render(0, false);
      c->Rewind();
    }
    lastTime_ = -1;
  }
  if (now < lastTime_) {
    // Moving backwards (yoyo): parts not reached any more show their start.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      if (it->start <= now) continue;
      Tween* c = manager_->Resolve(it->index, it->generation);
      if (!c || !c->started_ || !c->TargetAlive() || c->pos_ == 0) continue;
      c->Goto(0);
      c->Render(0, false);
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Entry e = children_[i];  // copy: a callback may append to this sequence
    if (e.start > now + kTolerance) break;
    Tween* c = manager_->Resolve(e.index, e.generation);
    if (!c || c->state_ == TweenState::Killed || !c->TargetAlive()) continue;
    const double local = std::clamp(now - e.start, 0.0, c->TotalLength());
    if (local != c->pos_ || (!c->started_ && local > 0)) c->Goto(local);
  }
  const double before = lastTime_;
  lastTime_ = now;
  if (now > before) {
    for (std::size_t i = 0; i < callbacks_.size(); ++i) {
      if (callbacks_[i].at > now + kTolerance) break;
      if (callbacks_[i].at > before + kTolerance || (before < 0 && callbacks_[i].at == 0)) {
        std::function<void()> fn = callbacks_[i].fn;
        fn();
      }
    }
  }
}

}  // namespace engine
