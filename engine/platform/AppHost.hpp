#pragma once
// The frame-loop host: runs Runtime::Frame the same way windowed and headless.
//   headless  every frame lasts the fixed frame time (1/60 s unless set), run as fast as possible,
//             so runs are exact and repeatable
//   windowed  every frame lasts the real time since the previous one; the loop sleeps to hold the
//             Application's target frame rate
// Each turn: stop checks → pump events → Runtime::Frame → present → pacing (windowed only).
// The window supplies the pump and present callbacks; without them the slots stay empty.
// The run ends after the frame limit, after the time limit (simulated seconds since start-up,
// unscaled, so a paused game still stops), when the game quits, when the pump says so, or on
// SIGINT/SIGTERM once InstallStopSignals was called (after the current frame, so nothing in
// flight, such as a preferences write, is cut short).
#include <functional>
#include <string>

#include "engine/platform/FrameStats.hpp"

namespace engine {

class Application;
class Runtime;

class AppHost {
 public:
  struct Settings {
    float fixedFrameTime = 1.0f / 60.0f;  // seconds per headless frame (and the first windowed one)
    long maxFrames = -1;                  // -1: no limit
    double maxSeconds = -1;               // -1: no limit
  };
  enum class StopReason { NotStopped, FrameLimit, TimeLimit, Quit, PumpEnded, Signal };

  // Handles window and OS events; returns false to end the run (e.g. the window was closed).
  using PumpEvents = std::function<bool()>;
  // Shows the frame just run (swap buffers).
  using Present = std::function<void()>;
  // A monotonic clock in seconds and a sleep; replaceable so tests can drive time.
  using Clock = std::function<double()>;
  using Sleep = std::function<void(double seconds)>;

  AppHost(Runtime& runtime, const Application& application, Settings settings);

  void SetPumpEvents(PumpEvents pump) { pump_ = std::move(pump); }
  void SetPresent(Present present) { present_ = std::move(present); }
  void SetClock(Clock clock, Sleep sleep);
  // What the frame just presented drew (the window's renderer and UI); headless nothing is drawn.
  using Counters = std::function<FrameCounters()>;
  void SetCounters(Counters counters) { counters_ = std::move(counters); }
  // Hears every recorded frame's figures (e.g. the renderer, to lower its resolution when frames
  // run long).
  using FrameListener = std::function<void(const FrameSample&)>;
  void SetFrameListener(FrameListener listener) { frameListener_ = std::move(listener); }
  // Writes every frame's figures to `path` as CSV, headless too. False (with `error`) when the
  // file cannot be opened.
  bool OpenStatsCsv(const std::string& path, std::string& error) { return stats_.OpenCsv(path, error); }

  // Makes SIGINT and SIGTERM end every run after its current frame (process-wide).
  static void InstallStopSignals();
  // What a stop signal does; tests call it instead of raising a signal.
  static void SignalStop();
  static void ClearStopSignal();

  // Runs until one of the stop conditions; returns the process exit code (0).
  // In the browser the page drives the frames (one per display refresh): Run() only starts them
  // and returns at once, so the host, the runtime and all a frame uses must outlive its caller.
  int Run();
  // True where Run() returns before the frames have run (the browser).
  static bool LoopOutlivesRun();
  long FramesRun() const { return framesRun_; }

  // What each windowed frame cost (its Frame and present, without the pacing sleep), in ms.
  // Stats() has the same per phase and per scene.
  struct FrameWork {
    long frames = 0;
    double meanMs = 0, p95Ms = 0, slowestMs = 0;  // p95 to the 0.25 ms above it
    long overBudget = 0;  // frames whose work exceeded one period of the target rate
  };
  FrameWork Work() const;
  const FrameStats& Stats() const { return stats_; }
  StopReason Stopped() const { return stopped_; }

 private:
  StopReason CheckLimits() const;
  void Pace(double& nextFrameAt);
  // Before the first turn; one turn of the loop (false once it has stopped: Stopped() says why);
  // after the last.
  void Start();
  bool Turn();
  void Finish();

  Runtime& runtime_;
  const Application& application_;
  Settings settings_;
  PumpEvents pump_;
  Present present_;
  Clock clock_;
  Sleep sleep_;
  long framesRun_ = 0;
  double lastStart_ = 0, nextFrameAt_ = 0;
  bool firstTurn_ = true, recording_ = false;
  Counters counters_;
  FrameListener frameListener_;
  FrameStats stats_;  // windowed frames, and headless ones while a CSV is written
  void RecordFrame(double startedAt, double presentStartedAt, double endedAt);
  StopReason stopped_ = StopReason::NotStopped;
};

}  // namespace engine
