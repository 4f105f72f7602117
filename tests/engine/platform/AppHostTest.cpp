/*
 * Drives the main loop with a real Runtime and Application, but with lambdas in place of the
 * clock, the sleep, the event pump and the presenter, so timing is exact and no test waits. Hooks
 * on the Input phase act from inside a frame: they record its delta, move the fake clock or ask
 * for a stop. Once Run returns, the tests read why it stopped and how many frames it ran. The stop
 * signal is set through static calls rather than on a host, so the test that raises it must also
 * clear it.
 */
#include "engine/platform/AppHost.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Application.hpp"

using engine::AppHost;
using engine::Application;
using engine::Phase;
using engine::Runtime;
using Stop = AppHost::StopReason;

// A limit of -1 is off, while 0 is a real limit that stops the run before its first frame.
TEST(AppHost, HeadlessStopsAtTheFrameOrTimeLimit) {
  const struct {
    long frames;
    double seconds;
    float frameTime;
    long expectedFrames;
    Stop reason;
  } cases[] = {
      {0, -1, 1 / 60.f, 0, Stop::FrameLimit},
      {1, -1, 1 / 60.f, 1, Stop::FrameLimit},
      {300, -1, 1 / 60.f, 300, Stop::FrameLimit},
      {-1, 0, 1 / 60.f, 0, Stop::TimeLimit},
      {-1, 1, 1 / 60.f, 60, Stop::TimeLimit},
      {-1, 10, 1 / 60.f, 600, Stop::TimeLimit},
      {-1, 0.5, 0.1f, 5, Stop::TimeLimit},
      {-1, 0.05, 0.02f, 3, Stop::TimeLimit},  // 0.04 s is short of the limit, 0.06 s passes it
      {100, 1, 1 / 60.f, 60, Stop::TimeLimit},  // whichever comes first
      {30, 1, 1 / 60.f, 30, Stop::FrameLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frames " << c.frames << ", seconds " << c.seconds << ", dt " << c.frameTime);
    Runtime runtime;
    Application app(runtime, /*headless=*/true);
    std::vector<float> deltas;
    runtime.AddHook(Phase::Input, [&] { deltas.push_back(runtime.GetTime().UnscaledDeltaTime()); });
    AppHost host(runtime, app, {c.frameTime, c.frames, c.seconds});
    bool slept = false;
    // The clock stands still, so deltas measured from it would be 0 and the time limit would never
    // be reached. The run can only end on time by adding up the fixed frame time.
    host.SetClock([] { return 0.0; }, [&](double) { slept = true; });
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(host.Stopped(), c.reason);
    EXPECT_EQ(host.FramesRun(), c.expectedFrames);
    EXPECT_EQ(runtime.GetTime().FrameCount(), c.expectedFrames);
    // Compared exactly, since the configured value should arrive unchanged.
    for (float d : deltas) ASSERT_EQ(d, c.frameTime) << "every headless frame has the fixed frame time";
    EXPECT_FALSE(slept) << "headless runs as fast as it can";
  }
}

TEST(AppHost, QuitEndsTheRunAfterTheQuittingFrame) {
  Runtime runtime;
  Application app(runtime, true);
  runtime.AddHook(Phase::Input, [&] {
    // FrameCount already includes the running frame, so this fires during the tenth one and
    // FramesRun ends at 10, not 11.
    if (runtime.GetTime().FrameCount() == 10) app.Quit();
  });
  int presented = 0;
  AppHost host(runtime, app, {});
  host.SetPresent([&] { ++presented; });
  host.Run();
  EXPECT_EQ(host.Stopped(), Stop::Quit);
  EXPECT_EQ(host.FramesRun(), 10);
  EXPECT_EQ(presented, 10) << "the quitting frame is still shown";
}

TEST(AppHost, PumpRunsBeforeEachFrameAndCanEndTheRun) {
  Runtime runtime;
  Application app(runtime, true);
  std::vector<std::string> order;
  runtime.AddHook(Phase::Input, [&] { order.push_back("frame"); });
  AppHost host(runtime, app, {});
  host.SetPumpEvents([&] {
    order.push_back("pump");
    // The call has already added itself to the list, so the third one returns false. The run then
    // ends before a frame starts, which leaves the lone "pump" at the end of the expected order.
    return std::count(order.begin(), order.end(), "pump") < 3;
  });
  host.SetPresent([&] { order.push_back("present"); });
  host.Run();
  EXPECT_EQ(host.Stopped(), Stop::PumpEnded);
  EXPECT_EQ(order, (std::vector<std::string>{"pump", "frame", "present", "pump", "frame", "present", "pump"}));
}

// Windowed frames take the real time between them and the loop sleeps to the target rate.
TEST(AppHost, WindowedUsesElapsedTimeAndPacesToTheTargetRate) {
  const struct {
    int fps;
    double workSeconds;    // time each frame's work takes
    double expectedDelta;  // frame time from the second frame on
    bool sleeps;
  } cases[] = {
      {50, 0.005, 0.02, true},       // fast frames wait for the next slot
      {30, 0.001, 1.0 / 30, true},
      {50, 0.040, 0.040, false},     // slow frames run back to back
      {0, 0.004, 0.004, false},      // no target: no pacing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, work " << c.workSeconds);
    Runtime runtime;
    Application app(runtime, /*headless=*/false);
    app.SetTargetFrameRate(c.fps);
    // Starting away from 0 would expose a first delta measured from the clock's zero.
    double now = 100.0;
    int sleeps = 0;
    std::vector<float> deltas;
    runtime.AddHook(Phase::Input, [&] {
      deltas.push_back(runtime.GetTime().UnscaledDeltaTime());
      // Stands for the frame's work, the only time that passes apart from sleeping.
      now += c.workSeconds;
    });
    AppHost host(runtime, app, {1 / 60.f, 20, -1});
    host.SetClock([&] { return now; }, [&](double s) {
      ASSERT_GT(s, 0);
      // Sleeping has to move the fake clock, or the pause would not show in the next delta. At 50
      // fps, 0.005 s of work plus 0.015 s of sleep gives 0.02 s.
      now += s;
      ++sleeps;
    });
    host.Run();
    ASSERT_EQ(deltas.size(), 20u);
    EXPECT_FLOAT_EQ(deltas[0], 1 / 60.f) << "the first frame has no previous one";
    for (size_t i = 1; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], c.expectedDelta, 1e-5) << "frame " << i;
    EXPECT_EQ(sleeps > 0, c.sleeps);
    // The frame work excludes the pacing sleep; a frame slower than the target period is over budget.
    const AppHost::FrameWork w = host.Work();
    EXPECT_EQ(w.frames, 20);
    EXPECT_NEAR(w.meanMs, c.workSeconds * 1000, 1e-3);
    EXPECT_NEAR(w.slowestMs, c.workSeconds * 1000, 1e-3);
    // At 50 fps the period is 20 ms, so 40 ms of work is over budget and 5 ms is not. The fps
    // check comes first to keep 0 out of the division.
    EXPECT_EQ(w.overBudget > 0, c.fps > 0 && c.workSeconds > 1.0 / c.fps);
  }
}

// After ten frames the simulated time is 1/60 + 9 * 0.1, about 0.917 s, so an eleventh is needed
// to pass 1 s. The clock itself gains 0.5 s a frame and would have reached the limit after two.
TEST(AppHost, WindowedTimeLimitCountsSimulatedTime) {
  Runtime runtime;
  Application app(runtime, false);
  app.SetTargetFrameRate(0);
  double now = 0;
  runtime.AddHook(Phase::Input, [&] { now += 0.5; });  // a stall per frame: capped by the runtime
  AppHost host(runtime, app, {1 / 60.f, -1, 1.0});
  host.SetClock([&] { return now; }, [&](double s) { now += s; });
  host.Run();
  EXPECT_EQ(host.Stopped(), Stop::TimeLimit);
  EXPECT_GE(runtime.GetTime().UnscaledTime(), 1.0 - 1e-6);
  EXPECT_EQ(host.FramesRun(), 1 + 10) << "1/60 s, then frames capped at 0.1 s";
}

TEST(AppHost, StopSignalEndsTheRunBetweenFrames) {
  Runtime runtime;
  Application app(runtime, true);
  runtime.AddHook(Phase::Input, [&] {
    if (runtime.GetTime().FrameCount() == 4) AppHost::SignalStop();
  });
  AppHost host(runtime, app, {});
  host.Run();
  // The signal belongs to no single host, so it is cleared here to keep it from reaching a run in
  // a later test.
  AppHost::ClearStopSignal();
  EXPECT_EQ(host.Stopped(), Stop::Signal);
  EXPECT_EQ(host.FramesRun(), 4);
}
