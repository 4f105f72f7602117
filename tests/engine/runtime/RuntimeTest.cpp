/*
 * Drives a Runtime by passing frame lengths straight to Frame, so that hook order, service lookup
 * and the clock can be compared with exact values. Every test builds its own Runtime, so frame
 * counts and game time start afresh. Hooks run inside Frame by phase and order number, services
 * are looked up by their type, and the Time object reached through GetTime moves on as frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.hpp"

using namespace engine;

TEST(Runtime, HooksAddedOrRemovedDuringTheirPhaseRunOnceInOrder) {
  Runtime rt;
  std::vector<std::string> log;
  int removable = 0;
  rt.AddHook(Phase::Render, [&] { log.push_back("b"); }, 1);
  rt.AddHook(Phase::Render, [&] {
    log.push_back("c");
    // Only the first frame changes the list. "a" has order 0, a place already passed while order 2
    // is running, so it first runs in frame two. "d" has order 3 and is still ahead, so its
    // removal counts in the same frame.
    if (rt.GetTime().FrameCount() == 1) {
      rt.AddHook(Phase::Render, [&] { log.push_back("a"); }, 0);  // lands before the running one
      rt.RemoveHook(removable);
    }
  }, 2);
  // Its id has to be stored before the first frame, because the hook above reads it by reference.
  removable = rt.AddHook(Phase::Render, [&] { log.push_back("d"); }, 3);
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a", "b", "c"}));
}

// Services are remembered once asked for (also their absence): what is added, replaced or removed
// afterwards is what the next Find sees, for more types than it remembers.
TEST(Runtime, FindSeesServicesAddedReplacedAndRemovedAfterItWasAsked) {
  struct Named {
    explicit Named(int v) : value(v) {}
    int value;
  };
  struct A : Named { using Named::Named; };
  struct B : Named { using Named::Named; };
  struct C : Named { using Named::Named; };
  struct D : Named { using Named::Named; };
  struct E : Named { using Named::Named; };
  struct F : Named { using Named::Named; };
  struct G : Named { using Named::Named; };
  struct H : Named { using Named::Named; };
  struct I : Named { using Named::Named; };
  Runtime rt;
  EXPECT_EQ(rt.Find<A>(), nullptr);
  rt.Emplace<A>(1);
  ASSERT_NE(rt.Find<A>(), nullptr);
  EXPECT_EQ(rt.Find<A>()->value, 1);
  rt.Emplace<A>(2);  // replaced
  EXPECT_EQ(rt.Find<A>()->value, 2);
  rt.Emplace<B>(3);
  rt.Emplace<C>(4);
  rt.Emplace<D>(5);
  rt.Emplace<E>(6);
  rt.Emplace<F>(7);
  rt.Emplace<G>(8);
  rt.Emplace<H>(9);
  rt.Emplace<I>(10);
  const int values[] = {rt.Find<B>()->value, rt.Find<C>()->value, rt.Find<D>()->value, rt.Find<E>()->value, rt.Find<F>()->value,
                        rt.Find<G>()->value, rt.Find<H>()->value, rt.Find<I>()->value, rt.Find<A>()->value};
  EXPECT_EQ(std::vector<int>(std::begin(values), std::end(values)), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 2}));
  rt.Remove<A>();
  EXPECT_EQ(rt.Find<A>(), nullptr);
  EXPECT_EQ(rt.Find<B>()->value, 3);
}

// A shared service is the caller's: found like any other, never destroyed by the runtime, whether
// it is replaced, removed or outlived; an owned one it replaces is destroyed at once.
TEST(Runtime, ASharedServiceIsFoundButNeverDestroyedByTheRuntime) {
  struct Counted {
    explicit Counted(int& d) : destroyed(&d) {}
    ~Counted() { ++*destroyed; }
    int* destroyed;
  };
  int ownedGone = 0, sharedGone = 0;
  // Declared outside the block so that it outlives the runtime, whose end must leave sharedGone at
  // 0.
  Counted shared(sharedGone);
  {
    Runtime rt;
    rt.Emplace<Counted>(ownedGone);
    EXPECT_EQ(&rt.Share(shared), &shared);
    EXPECT_EQ(ownedGone, 1);
    EXPECT_EQ(rt.Find<Counted>(), &shared);
    rt.Remove<Counted>();
    EXPECT_EQ(rt.Find<Counted>(), nullptr);
    rt.Share(shared);
    rt.Emplace<Counted>(ownedGone);  // replaces the shared one
    EXPECT_NE(rt.Find<Counted>(), &shared);
    rt.Share(shared);
    EXPECT_EQ(ownedGone, 2);
  }
  EXPECT_EQ(sharedGone, 0);
  EXPECT_EQ(ownedGone, 2);
}

TEST(Time, FixedStepsScaleAndBrokenInputs) {
  Runtime rt;
  Time& t = rt.GetTime();
  int steps = 0;
  rt.AddHook(Phase::PhysicsStep, [&] {
    ++steps;
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.02f);
  });
  // Ten frames of 0.1 s make 1.0 s, which is 50 steps of 0.02 s.
  for (int i = 0; i < 10; ++i) rt.Frame(0.1f);
  EXPECT_EQ(steps, 50);
  rt.Frame(5.0f);  // a stall is capped
  EXPECT_NEAR(t.GameTime(), 1.1, 1e-6);
  t.SetTimeScale(0.5f);
  rt.Frame(0.1f);
  EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
  // The stall counted as 0.1 s on both clocks, so only the half-speed frame parts them: 1.2
  // unscaled against 1.15 scaled.
  EXPECT_NEAR(t.UnscaledTime() - t.GameTime(), 0.05, 1e-6);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  rt.Frame(nan);
  rt.Frame(-1.0f);
  t.SetTimeScale(nan);
  t.SetMaximumDeltaTime(-1);
  t.SetFixedDeltaTime(0);
  rt.Frame(0.1f);
  EXPECT_TRUE(std::isfinite(t.GameTime()));
  // The NaN and negative frames added no time and the refused settings kept their old values, so
  // the last frame adds 0.1 * 0.5 to 1.15.
  EXPECT_NEAR(t.GameTime(), 1.2, 1e-6);
  EXPECT_FLOAT_EQ(t.TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(t.MaximumDeltaTime(), 0.1f);
  // Frames with a refused length still count: 10 + 1 + 1 + 2 + 1.
  EXPECT_EQ(t.FrameCount(), 15);
}
