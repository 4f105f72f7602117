/*
 * Owns the tweens in reusable slots and advances the top-level ones each frame. Add fills a slot
 * and lists its index in order_, Update walks that list, and Finish marks a tween as ended and
 * queues its slot in doomed_. Compact then destroys the queued tweens and frees their slots, but
 * not before depth_ is back to zero. Code that runs user callbacks raises depth_ first, so a tween
 * stays in memory while its own callbacks are on the stack.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TransformTween.hpp"

namespace engine {
namespace {
// An ended tween can still sit in its slot until Compact runs, so a non-null slot alone does not
// mean a live tween.
bool Ended(const Tween& t) { return t.State() == TweenState::Completed || t.State() == TweenState::Killed; }
}  // namespace

TweenManager::~TweenManager() {
  // Tear down without callbacks: the objects they would touch are gone by now.
  ++depth_;
  // With slots_ emptied first, a ref used by a dying callback's captures finds no slot and reads
  // as Killed. The raised depth_ keeps Compact from running meanwhile.
  std::vector<Slot> slots = std::move(slots_);
  slots_.clear();
  order_.clear();
  doomed_.clear();
  slots.clear();
  --depth_;
}

TweenRef TweenManager::Add(std::unique_ptr<Tween> tween, const Object* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // Growing slots_ may move the slots but not the tweens, which live on the heap, so a Tween
    // pointer held by a caller up the stack stays valid.
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // A new generation makes refs to the slot's previous tween stop resolving. Zero is skipped on
  // wrap-around because default refs and unused slots carry it.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  tween->createdFrame_ = time_->FrameCount();
  if (target) {
    tween->target_ = target->GetHandleId();
    tween->hasTarget_ = true;
  }
  s.tween = std::move(tween);
  s.last = TweenState::Running;
  order_.push_back(index);
  return TweenRef(this, index, s.generation);
}

// In these factories the transform is passed twice: the tween writes to it, and Add records it as
// the target so that Kill, Pause and the death check in Update can find the tween.
TweenRef TweenManager::Move(Transform& t, const Vec3& to, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::Position, to, d), &t);
}
TweenRef TweenManager::MoveLocal(Transform& t, const Vec3& to, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::LocalPosition, to, d), &t);
}
TweenRef TweenManager::Rotate(Transform& t, const Quat& to, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::Rotation, to, d), &t);
}
TweenRef TweenManager::RotateLocal(Transform& t, const Quat& to, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::LocalRotation, to, d), &t);
}
TweenRef TweenManager::RotateLocalEuler(Transform& t, const Vec3& degrees, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::LocalEuler, degrees, d), &t);
}
TweenRef TweenManager::Scale(Transform& t, const Vec3& to, float d) {
  return Add(std::make_unique<TransformTween>(t, TransformProperty::LocalScale, to, d), &t);
}
TweenRef TweenManager::Path(Transform& t, std::vector<Vec3> points, float d) {
  return Add(std::make_unique<PathTween>(t, std::move(points), d), &t);
}
TweenRef TweenManager::Value(float from, float to, float d, std::function<void(float)> setter) {
  // The getter returns the fixed `from`, so the range does not depend on any live value. An empty
  // setter is tolerated.
  return To<float>([from] { return from; }, [s = std::move(setter)](const float& v) { if (s) s(v); }, to, d);
}
TweenRef TweenManager::MakeSequence() {
  auto seq = std::make_unique<Sequence>(*this);
  // Replaces the default ease, which would otherwise bend the whole timeline on top of each
  // child's own ease.
  seq->ease_ = Ease::Linear;
  return Add(std::move(seq), nullptr);
}

void TweenManager::Update() {
  ++depth_;
  const long frame = time_->FrameCount();
  // The count is taken up front, so tweens added by callbacks wait behind it. Nothing is erased
  // from order_ while depth_ is raised, so i stays valid.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    Tween* t = slots_[index].tween.get();
    if (!t || t->state_ != TweenState::Running || t->inSequence_ || t->createdFrame_ == frame) continue;
    if (!t->TargetAlive()) {
      Finish(index, TweenState::Killed, true);
      continue;
    }
    const double dt = double(time_->DeltaTime(t->clock_)) * t->timeScale_;
    // A callback inside Goto may have killed or paused the tween, so it is finished here only if
    // it is still running.
    if (t->Goto(t->pos_ + dt) && t->state_ == TweenState::Running) Finish(index, TweenState::Completed, false);
  }
  --depth_;
  Compact();
}

void TweenManager::Finish(std::uint32_t index, TweenState state, bool silent) {
  Tween* t = index < slots_.size() ? slots_[index].tween.get() : nullptr;
  if (!t || Ended(*t)) return;
  ++depth_;
  // Set before OnKill runs: a Kill from inside that callback finds the tween ended and returns, so
  // OnKill cannot fire twice.
  t->state_ = state;
  slots_[index].last = state;
  if (!silent && t->onKill_) {
    std::function<void()> fn = t->onKill_;
    fn();
  }
  if (auto* seq = dynamic_cast<Sequence*>(t)) {
    for (const auto& e : seq->Children()) {
      // Children go silently, without their own OnKill. One that had reached its end reads
      // Completed, the others Killed; a nested sequence takes its own children down through the
      // same call.
      if (Tween* c = Resolve(e.index, e.generation))
        Finish(e.index, c->completed_ ? TweenState::Completed : TweenState::Killed, true);
    }
  }
  doomed_.push_back(index);
  --depth_;
  Compact();
}

void TweenManager::KillIndex(std::uint32_t index, bool complete) {
  Tween* t = index < slots_.size() ? slots_[index].tween.get() : nullptr;
  if (!t || Ended(*t)) return;
  if (!complete) {
    Finish(index, TweenState::Killed, false);
    return;
  }
  // An endless tween has infinite length, so it is cut to end with the current cycle. With cycle_
  // = 2 it gets 3 loops; at 0.5 s each and no delay, Goto jumps to 1.5 s.
  if (t->loops_ < 0) t->loops_ = static_cast<int>(t->cycle_) + 1;
  ++depth_;
  const TweenState before = t->state_;
  t->Goto(t->TotalLength());
  --depth_;
  // The raised depth_ kept t in memory through Goto, so it can still be read here. Compact does
  // the release that was held back meanwhile.
  if (Ended(*t) || t->state_ != before) {
    Compact();
    return;  // a callback ended it already
  }
  Finish(index, TweenState::Completed, false);
}

void TweenManager::Compact() {
  if (depth_ > 0) return;
  if (doomed_.empty() && !orderDirty_) return;
  orderDirty_ = false;
  // Must come before the slots are freed: an index still listed here when Add reused it would be
  // listed twice and updated twice a frame.
  std::erase_if(order_, [this](std::uint32_t i) {
    const Tween* t = slots_[i].tween.get();
    return !t || Ended(*t) || t->inSequence_;
  });
  // Tweens are moved out and their slots freed before any destructor runs, so captures that call
  // back in meet consistent lists. Tweens they end land in doomed_ and are handled by the repeat
  // at the end.
  std::vector<std::unique_ptr<Tween>> dead;
  std::vector<std::uint32_t> doomed;
  doomed.swap(doomed_);
  for (std::uint32_t i : doomed) {
    if (!slots_[i].tween) continue;
    dead.push_back(std::move(slots_[i].tween));
    free_.push_back(i);
  }
  ++depth_;
  dead.clear();  // a callback's captures may call back in
  --depth_;
  if (!doomed_.empty()) Compact();
}

int TweenManager::Kill(const Object& target, bool complete) {
  const HandleId id = target.GetHandleId();
  int n = 0;
  // Walked by index because callbacks in KillIndex may add slots and move the vector's storage.
  // The id was copied first, so the loop does not touch `target` again.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Tween* t = slots_[i].tween.get();
    if (t && !Ended(*t) && t->hasTarget_ && t->target_ == id) {
      KillIndex(i, complete);
      ++n;
    }
  }
  return n;
}

int TweenManager::Kill(const GameObject& object, bool complete) {
  // The cast selects the Object overload; without it this function would call itself forever.
  return Kill(static_cast<const Object&>(object), complete) + Kill(object.GetTransform(), complete);
}

void TweenManager::KillAll(bool complete) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Tween* t = slots_[i].tween.get();
    // Children are left to their sequence, which ends them silently; killing them here would fire
    // their OnKill.
    if (t && !Ended(*t) && !t->inSequence_) KillIndex(i, complete);
  }
}

// Counts just the tweens it changes, so a second call in a row returns 0. Play mirrors this for
// paused ones.
int TweenManager::Pause(const Object& target) {
  int n = 0;
  for (auto& s : slots_)
    if (s.tween && s.tween->state_ == TweenState::Running && s.tween->hasTarget_ && s.tween->target_ == target.GetHandleId()) {
      s.tween->state_ = TweenState::Paused;
      ++n;
    }
  return n;
}

int TweenManager::Play(const Object& target) {
  int n = 0;
  for (auto& s : slots_)
    if (s.tween && s.tween->state_ == TweenState::Paused && s.tween->hasTarget_ && s.tween->target_ == target.GetHandleId()) {
      s.tween->state_ = TweenState::Running;
      ++n;
    }
  return n;
}

int TweenManager::CountFor(const Object& target) const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.tween && !Ended(*s.tween) && s.tween->hasTarget_ && s.tween->target_ == target.GetHandleId()) ++n;
  return n;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t n = 0;
  for (const auto& s : slots_)
    if (s.tween && !Ended(*s.tween)) ++n;
  return n;
}

// seqIndex must name a filled slot, which TweenRef ensures by checking Get() first. `how` is 0 to
// append, 1 to join, anything else to insert at `at`, which the first two ignore.
void TweenManager::Attach(std::uint32_t seqIndex, TweenRef child, int how, double at) {
  auto* seq = dynamic_cast<Sequence*>(slots_[seqIndex].tween.get());
  if (!seq) {
    Log::Write(LogLevel::Warning, "Tween", "only a sequence takes children; ignored");
    return;
  }
  // A ref from another manager is refused, since its index would name an unrelated tween here. The
  // pos_ test below also catches a tween that is partway through its delay and so not yet started.
  Tween* c = child.manager_ == this ? child.Get() : nullptr;
  if (!c || c == seq || c->inSequence_ || c->started_ || c->pos_ > 0) {
    Log::Write(LogLevel::Warning, "Tween", "a sequence takes only fresh tweens that are in no other sequence; ignored");
    return;
  }
  switch (how) {
    case 0: seq->Append(child.index_, child.generation_, *c); break;
    case 1: seq->Join(child.index_, child.generation_, *c); break;
    default: seq->Insert(at, child.index_, child.generation_, *c); break;
  }
  // Leaves the top-level list at the next compaction: erasing now could shift an update in progress.
  orderDirty_ = true;
  Compact();
}

}  // namespace engine
