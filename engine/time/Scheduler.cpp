/*
 * Keeps delayed calls and routines in one list of heap-allocated tasks and walks that list in each
 * pass, running the tasks that are due. A routine goes through Step, which resumes it and then
 * either retires it or stamps when its new wait began; Ready later checks those stamps. Retiring
 * only marks a task: Compact frees it once depth_ is back to 0, because bodies and destructors may
 * call back into the scheduler while the list is being walked.
 */
#include "engine/time/Scheduler.hpp"

#include <algorithm>

namespace engine {
namespace {
// Frame times are floats summed into double clocks, so a delay of 0.3 s can land a few 1e-9 s short of
// three 0.1 s frames. The tolerance keeps such timings on the expected frame.
constexpr double kDueTolerance = 1e-5;

// Packs both parts so that a reused index with a new generation gets its own count: index 2,
// generation 5 gives 0x0000000200000005.
std::uint64_t Key(HandleId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }
}  // namespace

Scheduler::~Scheduler() {
  // Routine frames may hold objects whose destructors call back in; let them find an empty scheduler.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  boundCount_.clear();
  tasks.clear();
}

TaskId Scheduler::Invoke(float delay, std::function<void()> fn, Clock clock) {
  return AddCall(nullptr, delay, std::move(fn), clock);
}
TaskId Scheduler::Invoke(const Object& owner, float delay, std::function<void()> fn, Clock clock) {
  return AddCall(&owner, delay, std::move(fn), clock);
}

TaskId Scheduler::AddCall(const Object* owner, float delay, std::function<void()> fn, Clock clock) {
  if (!fn) return 0;
  auto t = std::make_unique<Task>();
  t->id = ++nextId_;
  t->kind = Kind::Call;
  if (owner) {
    t->owner = owner->GetHandleId();
    t->owned = true;
  }
  t->fn = std::move(fn);
  t->clock = clock;
  // A negative or NaN delay counts as 0, since max keeps its first argument unless the second is
  // larger.
  t->due = time_->Now(clock) + std::max(0.0f, delay);
  const TaskId id = t->id;
  tasks_.push_back(std::move(t));
  return id;
}

TaskId Scheduler::Start(Routine routine) { return AddRoutine(nullptr, false, std::move(routine)); }
TaskId Scheduler::Start(const Object& owner, Routine routine) { return AddRoutine(&owner, false, std::move(routine)); }
TaskId Scheduler::StartBound(const Object& owner, Routine routine) { return AddRoutine(&owner, true, std::move(routine)); }

TaskId Scheduler::AddRoutine(const Object* owner, bool bound, Routine routine) {
  if (!routine.Valid() || routine.Done()) return 0;
  auto owned = std::make_unique<Task>();
  Task& t = *owned;
  t.id = ++nextId_;
  t.kind = Kind::Routine;
  if (owner) {
    t.owner = owner->GetHandleId();
    t.owned = true;
    t.bound = bound;
    if (bound) ++boundCount_[Key(t.owner)];
  }
  t.routine = std::move(routine);
  // Listed before the first Step so that the body can already cancel its own task; t stays valid
  // because the vector moves only pointers.
  tasks_.push_back(std::move(owned));
  // Read before Compact, which may free a routine that ended in its first run.
  const TaskId id = t.id;
  Step(t);
  Compact();
  return id;
}

void Scheduler::Step(Task& t) {
  t.running = true;
  // Holds off Compact, so t survives even if its own body cancels it.
  ++depth_;
  t.routine.Resume();
  --depth_;
  t.running = false;
  if (t.cancelled) return;  // retired while running; compaction frees it
  if (t.routine.Done() || !OwnerAlive(t))
    Retire(t);
  else
    AfterWaitBegins(t);
}

void Scheduler::AfterWaitBegins(Task& t) {
  t.frameStamp = time_->FrameCount();
  t.fixedStamp = fixedSteps_;
  const RoutineWait& w = t.routine.CurrentWait();
  if (w.kind == RoutineWait::Kind::Seconds) t.due = time_->Now(Clock::Game) + std::max(0.0f, w.seconds);
  if (w.kind == RoutineWait::Kind::SecondsRealtime) t.due = time_->Now(Clock::Unscaled) + std::max(0.0f, w.seconds);
}

bool Scheduler::Ready(const Task& t, RoutineWait::Kind pass) const {
  const RoutineWait& w = t.routine.CurrentWait();
  const bool nextFrame = time_->FrameCount() > t.frameStamp;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return pass == RoutineWait::Kind::Frame && nextFrame;
    case RoutineWait::Kind::Seconds:
      return pass == RoutineWait::Kind::Frame && nextFrame && time_->Now(Clock::Game) + kDueTolerance >= t.due;
    case RoutineWait::Kind::SecondsRealtime:
      return pass == RoutineWait::Kind::Frame && nextFrame && time_->Now(Clock::Unscaled) + kDueTolerance >= t.due;
    // The predicate comes last so that it runs only in a routine pass of a later frame; an empty
    // one counts as true.
    case RoutineWait::Kind::Until: return pass == RoutineWait::Kind::Frame && nextFrame && (!w.until || w.until());
    case RoutineWait::Kind::EndOfFrame: return pass == RoutineWait::Kind::EndOfFrame;
    // A wait begun inside a fixed pass carries the current step count, so it needs another step.
    case RoutineWait::Kind::FixedStep: return pass == RoutineWait::Kind::FixedStep && fixedSteps_ > t.fixedStamp;
  }
  return false;
}

template <class Pred>
void Scheduler::RunPass(Pred&& ready) {
  ++depth_;
  // Tasks added during the pass wait for the next one; a task resumed here is visited once.
  const std::size_t n = tasks_.size();
  // Uses an index, not iterators, because a body may append tasks and reallocate the vector;
  // Compact removes nothing while depth_ is raised.
  for (std::size_t i = 0; i < n; ++i) {
    Task& t = *tasks_[i];
    // Resuming a coroutine that is not suspended is undefined, so a pass started from within a
    // body must skip that body's task.
    if (t.cancelled || t.running) continue;
    if (!OwnerAlive(t)) {
      Retire(t);
      continue;
    }
    ready(t);
  }
  --depth_;
  Compact();
}

void Scheduler::RunFixedStep() {
  ++fixedSteps_;
  RunPass([this](Task& t) {
    if (t.kind == Kind::Routine && Ready(t, RoutineWait::Kind::FixedStep)) Step(t);
  });
}

void Scheduler::RunRoutines() {
  RunPass([this](Task& t) {
    if (t.kind == Kind::Routine && Ready(t, RoutineWait::Kind::Frame)) Step(t);
  });
}

void Scheduler::RunEndOfFrame() {
  RunPass([this](Task& t) {
    if (t.kind == Kind::Routine && Ready(t, RoutineWait::Kind::EndOfFrame)) Step(t);
  });
}

void Scheduler::RunDelayedCalls() {
  RunPass([this](Task& t) {
    if (t.kind != Kind::Call || time_->Now(t.clock) + kDueTolerance < t.due) return;
    // Moved out and retired before it runs, so cancelling its own id from the body returns false.
    std::function<void()> fn = std::move(t.fn);
    Retire(t);
    fn();
  });
}

void Scheduler::Retire(Task& t) {
  if (t.cancelled) return;
  t.cancelled = true;
  if (t.bound) {
    auto it = boundCount_.find(Key(t.owner));
    if (it != boundCount_.end() && --it->second <= 0) boundCount_.erase(it);
  }
  dirty_ = true;
}

void Scheduler::Compact() {
  if (depth_ > 0 || !dirty_) return;
  dirty_ = false;
  // Move the finished tasks out before destroying them: a routine frame's locals may call back in.
  std::vector<std::unique_ptr<Task>> dead;
  // Stable, so the survivors keep running in the order they were added.
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                    [](const std::unique_ptr<Task>& t) { return !t->cancelled || t->running; });
  dead.insert(dead.end(), std::make_move_iterator(keep), std::make_move_iterator(tasks_.end()));
  tasks_.erase(keep, tasks_.end());
  ++depth_;
  dead.clear();
  --depth_;
  // Destructors in dead may have retired more tasks while depth_ blocked their own Compact.
  if (dirty_) Compact();
}

bool Scheduler::Cancel(TaskId id) {
  if (id == 0) return false;
  for (auto& t : tasks_) {
    if (t->id == id && !t->cancelled) {
      Retire(*t);
      Compact();
      return true;
    }
  }
  return false;
}

int Scheduler::CancelWhere(const Object& owner, bool calls, bool routines, bool boundOnly) {
  const HandleId id = owner.GetHandleId();
  int n = 0;
  // Retire only marks tasks, so the loop is undisturbed; compacting has to wait until after it.
  for (auto& t : tasks_) {
    if (t->cancelled || !t->owned || !(t->owner == id)) continue;
    if ((t->kind == Kind::Call && !calls) || (t->kind == Kind::Routine && !routines)) continue;
    if (boundOnly && !t->bound) continue;
    Retire(*t);
    ++n;
  }
  Compact();
  return n;
}

int Scheduler::CancelCalls(const Object& owner) { return CancelWhere(owner, true, false, false); }
int Scheduler::CancelRoutines(const Object& owner) { return CancelWhere(owner, false, true, false); }
int Scheduler::CancelAll(const Object& owner) { return CancelWhere(owner, true, true, false); }

void Scheduler::OnOwnerDeactivated(const Object& owner) {
  if (boundCount_.empty() || !boundCount_.contains(Key(owner.GetHandleId()))) return;
  CancelWhere(owner, false, true, true);
}

void Scheduler::Clear() {
  for (auto& t : tasks_) Retire(*t);
  Compact();
}

bool Scheduler::IsPending(TaskId id) const {
  if (id == 0) return false;
  // Ids are counted up and not reused, so the first match decides. A dead owner makes its task not
  // pending even before a pass retires it.
  for (const auto& t : tasks_)
    if (t->id == id) return !t->cancelled && OwnerAlive(*t);
  return false;
}

std::size_t Scheduler::PendingCount() const {
  std::size_t n = 0;
  for (const auto& t : tasks_)
    if (!t->cancelled && OwnerAlive(*t)) ++n;
  return n;
}

}  // namespace engine
