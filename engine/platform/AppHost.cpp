/*
 * Drives the engine's frame loop one Turn at a time, between a Start that resets the timing state
 * and a Finish that flushes the figures and logs a summary. Natively Run repeats Turn until it
 * returns false; in the browser a callback does so after Run has returned. Turn checks the limits
 * before it pumps events, then runs, presents and records the frame. Frame lengths and pacing come
 * from the replaceable clock, while the time limit follows the runtime's unscaled time. The stop
 * flag is shared by all hosts in the process.
 */
#include "engine/platform/AppHost.hpp"

#include <algorithm>
#include <csignal>
#include <chrono>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Application.hpp"

namespace engine {
namespace {

// A signal handler may write only a few kinds of object, and volatile sig_atomic_t is one of them.
// The flag stays set until ClearStopSignal, so a run started before that ends without a frame.
volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int) { stopSignalled = 1; }

// Float frame times accumulate a little rounding; a limit this close counts as reached.
constexpr double kTimeLimitSlack = 1e-6;

const char* Describe(AppHost::StopReason r) {
  switch (r) {
    case AppHost::StopReason::FrameLimit: return "frame limit";
    case AppHost::StopReason::TimeLimit: return "time limit";
    case AppHost::StopReason::Quit: return "quit";
    case AppHost::StopReason::PumpEnded: return "ended by the event pump";
    case AppHost::StopReason::Signal: return "stop signal";
    case AppHost::StopReason::NotStopped: break;
  }
  return "running";
}

}  // namespace

AppHost::AppHost(Runtime& runtime, const Application& application, Settings settings)
    : runtime_(runtime), application_(application), settings_(settings) {
  // Written as a negated test so that NaN also falls back to 1/60 s.
  if (!(settings_.fixedFrameTime > 0)) settings_.fixedFrameTime = 1.0f / 60.0f;
  SetClock(nullptr, nullptr);
}

// Each argument falls back on its own when null: to the steady clock, which never runs backwards,
// or to a thread sleep.
void AppHost::SetClock(Clock clock, Sleep sleep) {
  clock_ = clock ? std::move(clock) : Clock([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  sleep_ = sleep ? std::move(sleep)
                 : Sleep([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
}

void AppHost::InstallStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void AppHost::SignalStop() { stopSignalled = 1; }
void AppHost::ClearStopSignal() { stopSignalled = 0; }

// The order decides which reason is reported when several hold. As the test comes before the
// frame, maxFrames 0 runs none and 3 stops the fourth turn.
AppHost::StopReason AppHost::CheckLimits() const {
  if (stopSignalled) return StopReason::Signal;
  if (runtime_.QuitRequested()) return StopReason::Quit;
  if (settings_.maxFrames >= 0 && framesRun_ >= settings_.maxFrames) return StopReason::FrameLimit;
  if (settings_.maxSeconds >= 0 && runtime_.GetTime().UnscaledTime() + kTimeLimitSlack >= settings_.maxSeconds)
    return StopReason::TimeLimit;
  return StopReason::NotStopped;
}

// Sleeps until the next frame is due at the target rate. The schedule advances by whole periods
// so the rate holds on average; after a stall it restarts from now instead of racing to catch up.
void AppHost::Pace(double& nextFrameAt) {
  const int fps = application_.TargetFrameRate();
  if (fps <= 0) return;
  const double period = 1.0 / fps;
  const double now = clock_();
  // At 50 frames per second the period is 0.02 s, so a schedule at 10.00 moves to 10.02 and a
  // frame done at 10.015 sleeps 0.005 s. One done at 10.03 skips the sleep but keeps the schedule;
  // past 10.04 the schedule restarts.
  nextFrameAt += period;
  if (nextFrameAt < now - period) nextFrameAt = now;
  if (nextFrameAt > now) sleep_(nextFrameAt - now);
}

bool AppHost::Turn() {
  stopped_ = CheckLimits();
  if (stopped_ != StopReason::NotStopped) return false;
  if (pump_ && !pump_()) {
    stopped_ = StopReason::PumpEnded;
    return false;
  }
  const bool headless = application_.Headless();
  float dt = settings_.fixedFrameTime;
  // Start turns recording on for a run that begins windowed, so this is a real clock reading
  // there, as the frame length below needs.
  const double start = recording_ ? clock_() : 0.0;
  if (!headless) {
    // Measured from start to start, so present and the pacing sleep are included. The first turn
    // has no earlier start and keeps the fixed frame time.
    if (!firstTurn_) dt = static_cast<float>(start - lastStart_);
    lastStart_ = start;
    firstTurn_ = false;
  }
  runtime_.Frame(dt);
  ++framesRun_;
  const double presentAt = recording_ ? clock_() : 0.0;
  if (present_) present_();
  // Taken before pacing, so that the sleep does not count as work.
  if (recording_) RecordFrame(start, presentAt, clock_());
  // The browser paces its own frames (one per display refresh).
  if (!headless && !LoopOutlivesRun()) Pace(nextFrameAt_);
  return true;
}

void AppHost::Start() {
  // Decided once per run: for headless frames to be recorded, the CSV must be open before Run.
  recording_ = !application_.Headless() || stats_.CsvOpen();
  runtime_.SetFrameTiming(recording_);
  lastStart_ = nextFrameAt_ = clock_();
  firstTurn_ = true;
}

void AppHost::Finish() {
  stats_.Flush();
  Log::Noticef("AppHost: stopped ({}) after {} frames, {:.3f} s", Describe(stopped_), framesRun_,
             runtime_.GetTime().UnscaledTime());
  if (const FrameWork w = Work(); w.frames > 0) {
    Log::Infof("AppHost: frame work mean {:.2f} ms, 95th percentile {:.2f} ms, slowest {:.2f} ms; {} of {} frames over budget",
               w.meanMs, w.p95Ms, w.slowestMs, w.overBudget, w.frames);
    for (const auto& [scene, summary] : stats_.Scenes())
      Log::Infof("AppHost: scene {}: {}", scene.empty() ? "(unnamed)" : scene, FrameStats::Describe(summary));
  }
}

#if defined(__EMSCRIPTEN__)
bool AppHost::LoopOutlivesRun() { return true; }

int AppHost::Run() {
  Start();
  // The 0 leaves the timing to the browser's animation frames, and false makes this call return
  // instead of simulating an endless loop.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& host = *static_cast<AppHost*>(self);
        if (host.Turn()) return;
        // Cancelled before Finish, so no further turn follows the summary.
        emscripten_cancel_main_loop();
        host.Finish();
      },
      this, 0, false);
  return 0;
}
#else
bool AppHost::LoopOutlivesRun() { return false; }

int AppHost::Run() {
  Start();
  while (Turn()) {
  }
  Finish();
  return 0;
}
#endif

void AppHost::RecordFrame(double startedAt, double presentStartedAt, double endedAt) {
  FrameSample sample;
  sample.workMs = (endedAt - startedAt) * 1000.0;
  const FrameTimings& t = runtime_.LastFrameTimings();
  auto phase = [&](FramePhase p) -> double& { return sample.phaseMs[static_cast<std::size_t>(p)]; };
  phase(FramePhase::Input) = t.input;
  phase(FramePhase::Physics) = t.physics;
  phase(FramePhase::Logic) = t.logic;
  phase(FramePhase::Animation) = t.animation;
  phase(FramePhase::Render) = t.render;
  phase(FramePhase::Ui) = t.ui;
  phase(FramePhase::End) = t.end;
  // The host times this phase itself; the others come from the runtime. Start 2.000, present 2.010
  // and end 2.012 give 12 ms of work, 2 ms of it present.
  phase(FramePhase::Present) = (endedAt - presentStartedAt) * 1000.0;
  if (counters_) sample.counters = counters_();
  if (frameListener_) frameListener_(sample);
  // Without a target rate the budget is one period at 60 frames per second, about 16.7 ms.
  const int fps = application_.TargetFrameRate();
  stats_.Record(runtime_.ActiveScene().Name(), runtime_.GetTime().UnscaledTime(), sample,
                fps > 0 ? 1000.0 / fps : 1000.0 / 60.0);
}

AppHost::FrameWork AppHost::Work() const {
  const FrameStats::Summary t = stats_.Total();
  FrameWork w;
  w.frames = t.frames;
  w.meanMs = t.meanMs;
  w.p95Ms = t.p95Ms;
  w.slowestMs = t.slowestMs;
  w.overBudget = t.overBudget;
  return w;
}

}  // namespace engine
