/*
 * Drives a real runtime frame by frame and checks when the scheduler runs delayed calls and
 * coroutine routines, and when it drops them. Tests start or invoke work, step frames of fixed
 * length, then compare frame numbers, ordered log entries or counters with hand-computed values. A
 * routine runs at once up to its first wait, so its first entries carry the frame on which it was
 * started. The remaining tests cover ownership by objects and behaviours, cancelling, nesting,
 * exceptions and refused input, where a task id of 0 means nothing was scheduled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

using namespace engine;

namespace {

// Expected frames follow from this step: at normal time scale, frame n ends up at game time n *
// 0.1.
constexpr float kDt = 0.1f;

struct SchedulerTest : ::testing::Test {
  std::vector<std::string> log;  // before the runtime: behaviours write to it while torn down
  Runtime rt;
  // Bound to the runtime above, so it has to be declared after it.
  Scheduler& sched = rt.GetScheduler();
  long Frame() const { return rt.GetTime().FrameCount(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(kDt);
  }
  // Entries read like "child@2": the text, then the frame count at that moment.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
};

// Logs its per-frame steps so tests can see where calls and routines land in a frame.
struct Recorder : Behaviour {
  // Must be set before the first frame or teardown, since LateUpdate and OnDestroy use it
  // unchecked; onUpdate may stay empty.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log->push_back("late"); }
  void OnDestroy() override { log->push_back("destroyed"); }
};

// Counts live instances, to see that routine frames are destroyed exactly once.
struct Tracker {
  static inline int live = 0;
  Tracker() { ++live; }
  // Copies count as well, so the destructor's decrement always has a matching increment and the
  // total returns to 0.
  Tracker(const Tracker&) { ++live; }
  ~Tracker() { --live; }
};

}  // namespace

TEST_F(SchedulerTest, DelayedCallsRunOnTheExpectedFrame) {
  struct Case {
    float delay;
    Clock clock;
    float timeScale;
    long frame;  // -1: never within 20 frames
  };
  // A call fires on the first frame whose clock has reached the delay: 0.25 is passed at 0.3,
  // frame 3. At half scale game time gains 0.05 a frame, so 0.3 takes 6 frames, while the unscaled
  // clock still needs 3. At scale 0 game time stands still and the call never fires. Zero and
  // negative delays wait for the next frame.
  const Case cases[] = {
      {0.0f, Clock::Game, 1, 1},     {0.1f, Clock::Game, 1, 1},      {0.25f, Clock::Game, 1, 3},
      {0.3f, Clock::Game, 1, 3},     {1.0f, Clock::Game, 1, 10},     {0.3f, Clock::Game, 0.5f, 6},
      {0.3f, Clock::Unscaled, 0.5f, 3}, {0.3f, Clock::Game, 0, -1},  {0.3f, Clock::Unscaled, 0, 3},
      {-1.0f, Clock::Game, 1, 1},
  };
  for (const Case& c : cases) {
    // A fresh runtime per case restarts the frame count at 0 and keeps one case's time scale out
    // of the next.
    Runtime local;
    local.GetTime().SetTimeScale(c.timeScale);
    long firedAt = -1;
    int calls = 0;
    local.GetScheduler().Invoke(c.delay, [&] { firedAt = local.GetTime().FrameCount(), ++calls; }, c.clock);
    for (int i = 0; i < 20; ++i) local.Frame(kDt);
    EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay << " scale " << c.timeScale;
    EXPECT_LE(calls, 1);
  }
}

TEST_F(SchedulerTest, CallScheduledMidFrameCountsFromThatMoment) {
  Run(2);  // game time 0.2
  long firedAt = -1;
  // Due at 0.2 + 0.3 = 0.5, which is frame 5; counting from the runtime's start would give frame
  // 3.
  sched.Invoke(0.3f, [&] { firedAt = Frame(); });
  Run(10);
  EXPECT_EQ(firedAt, 5);
}

TEST_F(SchedulerTest, CancelStopsACallEvenFromAnotherCallInTheSamePass) {
  bool ran = false;
  TaskId second = 0;
  // Captures second by reference because its id is only assigned on the next line. Both calls fall
  // due on frame 1, and this one, scheduled first, runs first.
  const TaskId first = sched.Invoke(0.1f, [&] { EXPECT_TRUE(sched.Cancel(second)); });
  second = sched.Invoke(0.1f, [&] { ran = true; });
  EXPECT_TRUE(sched.IsPending(first));
  Run(3);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(sched.IsPending(first));
  EXPECT_FALSE(sched.Cancel(first));  // already ran
  EXPECT_FALSE(sched.Cancel(0));
  EXPECT_EQ(sched.PendingCount(), 0u);
}

TEST_F(SchedulerTest, OwnedCallsAndRoutinesAreDroppedWhenTheOwnerDies) {
  GameObject& go = rt.ActiveScene().CreateObject("Owner");
  auto& b = go.AddComponent<Recorder>();
  b.log = &log;
  int calls = 0, steps = 0;
  b.Invoke(0.5f, [&] { ++calls; });
  sched.Invoke(go, 0.5f, [&] { ++calls; });
  // The counter comes in as a parameter, which is copied into the coroutine frame; a lambda's
  // captures stay in the closure object instead.
  auto counting = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await WaitOneFrame();
    }
  };
  sched.Start(go, counting(&steps));
  b.StartRoutine(counting(&steps));
  EXPECT_EQ(steps, 2);  // started at once, up to the first wait
  Run(1);
  EXPECT_EQ(steps, 4);
  rt.ActiveScene().Destroy(go);
  // Frame 2 still steps both routines (4 + 2 = 6) and the owner dies at its end, well before the
  // two calls fall due on frame 5.
  Run(10);
  EXPECT_EQ(steps, 6);  // the frame of the destroy still ran them
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(sched.PendingCount(), 0u);
}

TEST_F(SchedulerTest, RoutineWaitsResumeOnTheExpectedFrames) {
  bool flag = false;
  auto r = [](SchedulerTest* t, bool* f) -> Routine {
    t->Note("start");
    co_await WaitOneFrame();
    t->Note("frame");
    co_await WaitSeconds(0.3f);
    t->Note("seconds");
    co_await WaitUntil([f] { return *f; });
    t->Note("until");
    co_await WaitEndOfFrame();
    t->Note("end");
    co_await WaitFixedStep();
    t->Note(t->rt.GetTime().InFixedStep() ? "fixed" : "fixed-outside-step");
    co_await WaitSecondsRealtime(0.2f);
    t->Note("realtime");
    // Even a zero wait gives up the current frame, hence frame 11 after frame 10.
    co_await WaitSeconds(0);
    t->Note("zero");
  };
  sched.Start(r(this, &flag));
  Run(5);  // frame 4: seconds; frame 5: until is checked and still false
  // The flag turns true in the input phase of frame 7, early enough for the wait's check in that
  // same frame.
  rt.AddHook(Phase::Input, [&] { flag = Frame() >= 7; });
  rt.GetTime().SetTimeScale(0.5f);  // realtime wait ignores the scale
  Run(10);
  // The 0.3 s wait begins at 0.1 and ends at 0.4, frame 4. The end-of-frame wait resumes within
  // frame 7, and the realtime wait takes two 0.1 s frames from frame 8 despite the half scale.
  const std::vector<std::string> want = {"start@0", "frame@1",  "seconds@4",  "until@7",
                                         "end@7",   "fixed@8",  "realtime@10", "zero@11"};
  EXPECT_EQ(log, want);
}

TEST_F(SchedulerTest, FixedStepWaitSkipsFramesWithoutAStep) {
  std::vector<long> frames;
  auto r = [](Runtime* rt, std::vector<long>* out) -> Routine {
    // Three rounds only, so the step on frame 7 goes unrecorded.
    for (int i = 0; i < 3; ++i) {
      co_await WaitFixedStep();
      out->push_back(rt->GetTime().FrameCount());
    }
  };
  sched.Start(r(&rt, &frames));
  for (int i = 0; i < 8; ++i) rt.Frame(0.0125f);  // a 0.02 s step falls due on frames 2, 4, 5, 7
  EXPECT_EQ(frames, (std::vector<long>{2, 4, 5}));
}

TEST_F(SchedulerTest, OrderWithinAFrame) {
  GameObject& go = rt.ActiveScene().CreateObject("Order");
  auto& b = go.AddComponent<Recorder>();
  b.log = &log;
  b.onUpdate = [&] { log.push_back("update"); };
  Run(1);  // started
  auto r = [](std::vector<std::string>* l) -> Routine {
    co_await WaitOneFrame();
    l->push_back("routine");
    co_await WaitEndOfFrame();
    l->push_back("end of frame");
  };
  b.StartRoutine(r(&log));
  b.Invoke(0.1f, [&] {
    log.push_back("call");
    // The destroy is deferred: the object still gets its LateUpdate and its routine still reaches
    // the end of this frame before OnDestroy.
    rt.ActiveScene().Destroy(go);
  });
  // Drops the entries of the warm-up frame, leaving just the frame under test.
  log.clear();
  Run(1);
  const std::vector<std::string> want = {"update", "routine", "call", "late", "end of frame", "destroyed"};
  EXPECT_EQ(log, want);
}

TEST_F(SchedulerTest, BehaviourRoutinesStopOnDeactivationButNotOnDisable) {
  GameObject& parent = rt.ActiveScene().CreateObject("Parent");
  GameObject& child = rt.ActiveScene().CreateObject("Child", &parent.GetTransform());
  auto& b = child.AddComponent<Recorder>();
  b.log = &log;
  int steps = 0, calls = 0;
  // Waits before counting, so steps equals the number of frames on which the routine was resumed.
  auto counting = [](int* n) -> Routine {
    for (;;) {
      co_await WaitOneFrame();
      ++*n;
    }
  };
  b.StartRoutine(counting(&steps));
  b.Invoke(0.5f, [&] { ++calls; });
  Run(2);
  b.SetEnabled(false);
  Run(2);
  EXPECT_EQ(steps, 4);
  parent.SetActive(false);  // the child's object goes inactive in the hierarchy
  Run(2);
  EXPECT_EQ(steps, 4);
  parent.SetActive(true);
  // Reactivating does not revive the routine: deactivation ended it rather than pausing it. The
  // call fell due on frame 5, while the object was inactive, and ran all the same.
  Run(2);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(calls, 1);  // delayed calls survive deactivation

  child.SetActive(false);
  LogCapture capture;
  EXPECT_EQ(b.StartRoutine(counting(&steps)), 0u);
  EXPECT_TRUE(capture.Contains("cannot start"));
  Run(2);
  EXPECT_EQ(steps, 4);
}

TEST_F(SchedulerTest, NestedRoutinesAndCancellingFreeEveryFrame) {
  auto child = [](SchedulerTest* t) -> Routine {
    Tracker keep;
    t->Note("child");
    co_await WaitSeconds(0.2f);
    t->Note("child done");
  };
  // The captured child lives in this closure, not in the coroutine frame, so the closure must
  // outlive the running routine.
  auto parent = [child](SchedulerTest* t) -> Routine {
    Tracker keep;
    t->Note("parent");
    co_await child(t);
    t->Note("parent after child");
    co_await child(t);
    t->Note("parent done");
  };
  const TaskId id = sched.Start(parent(this));
  Run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent@0", "child@0", "child done@2", "parent after child@2", "child@2"}));
  // One tracker belongs to the parent and one to the second child, which waits until frame 4; the
  // first child's went when it finished. Cancelling the outer id frees both at once, without
  // another frame.
  EXPECT_EQ(Tracker::live, 2);
  EXPECT_TRUE(sched.Cancel(id));
  EXPECT_EQ(Tracker::live, 0);
  Run(3);
  EXPECT_EQ(log.size(), 5u);

  // A child that never waits continues its parent at once; a finished routine leaves nothing behind.
  log.clear();
  auto quick = [](SchedulerTest* t) -> Routine {
    t->Note("quick");
    co_return;
  };
  auto outer = [quick](SchedulerTest* t) -> Routine {
    co_await quick(t);
    t->Note("outer");
  };
  // No frame is run afterwards: the whole chain completes inside Start.
  sched.Start(outer(this));
  EXPECT_EQ(log, (std::vector<std::string>{"quick@6", "outer@6"}));
  EXPECT_EQ(sched.PendingCount(), 0u);
}

TEST_F(SchedulerTest, RoutineCanStopItselfAndOthers) {
  GameObject& go = rt.ActiveScene().CreateObject("Self");
  auto& b = go.AddComponent<Recorder>();
  b.log = &log;
  int a = 0, other = 0;
  auto stopper = [](Behaviour* self, int* n) -> Routine {
    for (;;) {
      co_await WaitOneFrame();
      if (++*n == 2) self->StopAllRoutines();  // runs on to the next wait, then ends
    }
  };
  auto counting = [](int* n) -> Routine {
    for (;;) {
      co_await WaitOneFrame();
      ++*n;
    }
  };
  // Started before the counting routine so that it resumes first; in the other order the sibling
  // would count once more on frame 2.
  b.StartRoutine(stopper(&b, &a));
  b.StartRoutine(counting(&other));
  // Has no owner, so StopAllRoutines on the behaviour leaves it running for all five frames.
  const TaskId unowned = sched.Start(counting(&other));
  Run(5);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(other, 1 + 5);  // the stop on frame 2 came before the sibling's turn
  EXPECT_TRUE(sched.IsPending(unowned));
}

TEST_F(SchedulerTest, ExceptionInARoutineIsLoggedAndEndsIt) {
  LogCapture capture;
  int after = 0;
  auto child = []() -> Routine {
    co_await WaitOneFrame();
    throw std::runtime_error("boom");
  };
  auto parent = [child](int* n) -> Routine {
    Tracker keep;
    // The child throws on frame 1 while the parent is suspended here; the parent ends too, without
    // reaching the increment, and its tracker is still destroyed.
    co_await child();
    ++*n;
  };
  const TaskId id = sched.Start(parent(&after));
  Run(3);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(sched.IsPending(id));
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(Tracker::live, 0);
}

TEST_F(SchedulerTest, EmptyInputsAreRefused) {
  // Refused input returns id 0 and leaves nothing pending.
  EXPECT_EQ(sched.Invoke(1.0f, nullptr), 0u);
  EXPECT_EQ(sched.Start(Routine{}), 0u);
  EXPECT_EQ(sched.PendingCount(), 0u);
}
