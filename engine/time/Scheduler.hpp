#pragma once
// Scheduler: one-shot delayed calls and routines (see Routine.hpp), driven by the runtime's frame:
//   RunFixedStep     after each physics step        routines waiting for WaitFixedStep
//   RunRoutines      after Update                   routines waiting a frame, seconds or a condition
//   RunDelayedCalls  after routines, before tweens  delayed calls that are due
//   RunEndOfFrame    after UI, before destroys      routines waiting for WaitEndOfFrame
//
// Ownership: a call or routine started with an owner (a behaviour or a scene object) is dropped
// silently, without running, once the owner is destroyed. Routines started through
// Behaviour::StartRoutine also stop when the behaviour's object becomes inactive.
//
// Timing: a call is due once its clock has advanced by `delay` since it was scheduled; it runs in the
// first delayed-call pass at or after that point (a delay of 0 from Update runs later in the same
// frame). With a fixed frame time the frame is exact, e.g. 0.3 s at 0.1 s per frame: three frames on.
//
// Everything here runs on the main thread. Calls and routines may start, cancel or finish others
// (themselves included) from inside their bodies.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/Time.hpp"

namespace engine {

using TaskId = std::uint64_t;  // 0 never names a task

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(&time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- delayed calls -------------------------------------------------------------
  TaskId Invoke(float delaySeconds, std::function<void()> fn, Clock clock = Clock::Game);
  TaskId Invoke(const Object& owner, float delaySeconds, std::function<void()> fn, Clock clock = Clock::Game);

  // ---- routines --------------------------------------------------------------------
  // Runs the routine up to its first wait now. Returns 0 (and runs nothing) for an empty routine; a
  // routine that ends without waiting returns an id that is already finished.
  TaskId Start(Routine routine);
  TaskId Start(const Object& owner, Routine routine);
  // As Start with an owner, and the routine also stops when `owner` is deactivated (see
  // OnOwnerDeactivated). Behaviour::StartRoutine uses this.
  TaskId StartBound(const Object& owner, Routine routine);

  // ---- cancelling -------------------------------------------------------------------
  // True if the task was still pending. A routine cancelled from inside its own body runs on until
  // its next wait, then ends.
  bool Cancel(TaskId id);
  int CancelCalls(const Object& owner);
  int CancelRoutines(const Object& owner);
  int CancelAll(const Object& owner);
  void Clear();
  // Stops the bound routines of `owner` (the scene calls this when a behaviour's object goes inactive).
  void OnOwnerDeactivated(const Object& owner);

  bool IsPending(TaskId id) const;
  std::size_t PendingCount() const;

  // ---- frame side, called by the runtime -----------------------------------------------
  void RunFixedStep();
  void RunRoutines();
  void RunDelayedCalls();
  void RunEndOfFrame();

 private:
  enum class Kind { Call, Routine };
  struct Task {
    TaskId id = 0;
    Kind kind = Kind::Call;
    HandleId owner;
    bool owned = false;
    bool bound = false;      // stops on the owner's deactivation
    bool cancelled = false;
    bool running = false;    // its body is on the stack right now
    // call
    std::function<void()> fn;
    Clock clock = Clock::Game;
    double due = 0;
    // routine
    Routine routine;
    long frameStamp = 0;     // frame count when it began waiting
    long fixedStamp = 0;     // fixed steps seen when it began waiting
  };
  TaskId AddCall(const Object* owner, float delay, std::function<void()> fn, Clock clock);
  TaskId AddRoutine(const Object* owner, bool bound, Routine routine);
  bool OwnerAlive(const Task& t) const { return !t.owned || HandleTable::Lookup(t.owner) != nullptr; }
  // Resumes a routine and records what it waits for next; marks it finished when it ends.
  void Step(Task& t);
  void AfterWaitBegins(Task& t);
  bool Ready(const Task& t, RoutineWait::Kind pass) const;
  template <class Pred> void RunPass(Pred&& ready);
  int CancelWhere(const Object& owner, bool calls, bool routines, bool boundOnly);
  void Retire(Task& t);
  void Compact();

  const Time* time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::unordered_map<std::uint64_t, int> boundCount_;  // owner key → live bound routines
  TaskId nextId_ = 0;
  long fixedSteps_ = 0;
  int depth_ = 0;      // passes on the stack
  bool dirty_ = false; // retired tasks wait for compaction
};

}  // namespace engine
