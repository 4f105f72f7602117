#pragma once
// Frame time model. Game time is scaled by TimeScale(); unscaled time is not. A frame's time is
// capped at MaximumDeltaTime() so a stall never teleports the game. Fixed (physics) steps run at
// FixedDeltaTime() from an accumulator of scaled time; during a fixed step DeltaTime() answers the
// fixed step. Tests and the headless runner step frames with a chosen frame time, so all timings are
// exact there.
namespace engine {

// Which clock a delayed call, routine wait or tween follows: game time (scaled, stops at time scale 0)
// or unscaled time (keeps running while the game is paused).
enum class Clock { Game, Unscaled };

class Time {
 public:
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double GameTime() const { return gameTime_; }          // scaled seconds since start-up
  double UnscaledTime() const { return unscaledTime_; }  // unscaled seconds since start-up
  double RealtimeSinceStartup() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  double Now(Clock clock) const { return clock == Clock::Game ? gameTime_ : unscaledTime_; }
  float DeltaTime(Clock clock) const { return clock == Clock::Game ? DeltaTime() : unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  // Negative scales count as 0; a non-finite scale is ignored.
  void SetTimeScale(float s);
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 && dt < 1e30f ? dt : fixedDeltaTime_; }
  float MaximumDeltaTime() const { return maxDeltaTime_; }
  void SetMaximumDeltaTime(float dt) { maxDeltaTime_ = dt > 0 ? dt : maxDeltaTime_; }
  long FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Frame loop side.
  void BeginFrame(float rawDeltaSeconds);
  bool NextFixedStep();  // true while another fixed step is due this frame; enters the step
  void EndFixedSteps() { inFixedStep_ = false; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double gameTime_ = 0, unscaledTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
  float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maxDeltaTime_ = 0.1f;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
