/*
 * Gives callers a checked way to change, control and query a tween they do not own. Nearly every
 * method goes through Get, which turns the stored index and generation into a live tween or null,
 * so calls on an ended tween do nothing. Setters write straight into the tween's fields, while
 * killing and adding children go to the manager, which keeps the lists. State bypasses Get because
 * it must also report on tweens that have ended.
 */
#include "engine/tween/TweenRef.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

Tween* TweenRef::Get() const {
  if (!manager_) return nullptr;
  Tween* t = manager_->Resolve(index_, generation_);
  // An ended tween may still be in its slot, for instance while its OnKill runs, so the state is
  // checked as well as the generation.
  return t && (t->state_ == TweenState::Running || t->state_ == TweenState::Paused) ? t : nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
  if (Tween* t = Get()) t->ease_ = ease;
  return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
  // Refused once any time has passed, even within the delay, because a new delay would shift the
  // point already reached. Negative values become 0.
  if (Tween* t = Get(); t && !t->started_ && t->pos_ == 0) t->delay_ = seconds > 0 ? seconds : 0;
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (Tween* t = Get()) {
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    // A sequence that is still empty has zero length too, so endless loops must be set after
    // filling it. On a child, -1 becomes 1 while 3 stays 3.
    if (t->duration_ <= 0 || t->inSequence_) loops = loops < 0 ? 1 : loops;  // an endless zero-length loop never ends
    t->loops_ = loops;
    t->loopType_ = type;
  }
  return *this;
}
TweenRef& TweenRef::SetTimeScale(float scale) {
  // Zero or less becomes 0, which holds the timeline still; time never runs backward.
  if (Tween* t = Get()) t->timeScale_ = scale > 0 ? scale : 0;
  return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (Tween* t = Get()) t->clock_ = unscaled ? Clock::Unscaled : Clock::Game;
  return *this;
}
TweenRef& TweenRef::SetTarget(const Object& target) {
  if (Tween* t = Get()) {
    // Changes which object Kill, Pause and the death check go by, not what the tween animates.
    t->target_ = target.GetHandleId();
    t->hasTarget_ = true;
  }
  return *this;
}
// A tween holds one function per event, so a second call replaces the first; the same goes for the
// three setters below.
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
  if (Tween* t = Get()) t->onUpdate_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnStepComplete(std::function<void()> fn) {
  if (Tween* t = Get()) t->onStepComplete_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (Tween* t = Get()) t->onComplete_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnKill(std::function<void()> fn) {
  if (Tween* t = Get()) t->onKill_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::SetLookAhead(float fraction) {
  if (auto* p = dynamic_cast<PathTween*>(Get()))
    p->SetLookAhead(fraction);
  else if (Get())
    Log::Write(LogLevel::Warning, "Tween", "SetLookAhead applies to path tweens only; ignored");
  return *this;
}

TweenRef& TweenRef::Append(TweenRef child) {
  // Attach indexes the slot without checking the generation, so the ref has to be proved live
  // here.
  if (Get()) manager_->Attach(index_, child, 0, 0);
  return *this;
}
TweenRef& TweenRef::Join(TweenRef child) {
  if (Get()) manager_->Attach(index_, child, 1, 0);
  return *this;
}
TweenRef& TweenRef::Insert(float at, TweenRef child) {
  if (Get()) manager_->Attach(index_, child, 2, at);
  return *this;
}
namespace {
Sequence* AsSequence(Tween* t) {
  auto* s = dynamic_cast<Sequence*>(t);
  // A null t means the ref is no longer live, which is ignored without a warning, as in the other
  // setters.
  if (t && !s) Log::Write(LogLevel::Warning, "Tween", "only a sequence takes intervals and callbacks; ignored");
  return s;
}
}  // namespace
TweenRef& TweenRef::AppendInterval(float seconds) {
  if (Sequence* s = AsSequence(Get())) s->AppendInterval(seconds);
  return *this;
}
TweenRef& TweenRef::PrependInterval(float seconds) {
  if (Sequence* s = AsSequence(Get())) s->PrependInterval(seconds);
  return *this;
}
TweenRef& TweenRef::AppendCallback(std::function<void()> fn) {
  if (Sequence* s = AsSequence(Get())) s->AppendCallback(std::move(fn));
  return *this;
}
TweenRef& TweenRef::InsertCallback(float at, std::function<void()> fn) {
  if (Sequence* s = AsSequence(Get())) s->InsertCallback(at, std::move(fn));
  return *this;
}

void TweenRef::Pause() {
  if (Tween* t = Get(); t && t->state_ == TweenState::Running) t->state_ = TweenState::Paused;
}
void TweenRef::Play() {
  if (Tween* t = Get(); t && t->state_ == TweenState::Paused) t->state_ = TweenState::Running;
}
void TweenRef::Kill(bool complete) {
  // KillIndex knows only the slot index; without this check an old ref would kill the newer tween
  // that reused its slot.
  if (Get()) manager_->KillIndex(index_, complete);
}

TweenState TweenRef::State() const {
  if (!manager_ || index_ >= manager_->slots_.size()) return TweenState::Killed;
  const auto& slot = manager_->slots_[index_];
  if (slot.generation != generation_) return TweenState::Killed;
  // While the tween is still in its slot its own state counts; after release, `last` keeps the
  // outcome until the slot is reused.
  return slot.tween ? slot.tween->state_ : slot.last;
}
bool TweenRef::IsActive() const { return Get() != nullptr; }
bool TweenRef::IsPlaying() const {
  const Tween* t = Get();
  return t && t->state_ == TweenState::Running;
}
double TweenRef::Elapsed() const {
  const Tween* t = Get();
  return t ? t->pos_ : 0.0;
}
float TweenRef::Duration() const {
  const Tween* t = Get();
  return t ? t->duration_ : 0.0f;
}

}  // namespace engine
