#pragma once
// Routine: a C++20 coroutine that runs over several frames under the Scheduler.
//
//   engine::Routine Blink(engine::Handle<engine::GameObject> light) {
//     for (int i = 0; i < 3; ++i) {
//       co_await engine::WaitSeconds(0.5f);
//       if (!light) co_return;
//       light->SetActive(!light->ActiveSelf());
//     }
//   }
//   scheduler.Start(owner, Blink(light));
//
// A routine does nothing until it is started; Start runs it at once up to its first wait. It may
// wait for:
//   WaitOneFrame        the next frame's routine pass (after Update)
//   WaitEndOfFrame      the end of this frame (after rendering and UI, before deferred destroys)
//   WaitFixedStep       the end of the next physics step (frames without a step keep waiting)
//   WaitSeconds(s)      s seconds of game time (scaled); never less than one frame
//   WaitSecondsRealtime(s)  s seconds of unscaled time; never less than one frame
//   WaitUntil(pred)     the first routine pass, from the next frame on, where pred() is true
//   another Routine     `co_await Child();` runs the child inside this routine and continues when it ends
//
// Hazards: a routine's frame outlives the call that created it, so take parameters by value and refer
// to scene objects through Handles (a `Transform&` parameter dangles once the object dies). A member
// function of a behaviour is the natural routine: started with the behaviour as owner, it never
// resumes after the behaviour died. Do not make a capturing lambda a routine unless the lambda
// object itself outlives the routine (`StartRoutine([this]() -> Routine {...}())` reads its captures
// from a destroyed temporary); pass what it needs as parameters instead. An exception escaping a
// routine is logged and ends the whole routine.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What the innermost frame of a routine is waiting for.
struct RoutineWait {
  enum class Kind { None, Frame, EndOfFrame, FixedStep, Seconds, SecondsRealtime, Until };
  Kind kind = Kind::None;
  float seconds = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    promise_type* root = this;                          // the outermost routine of the chain
    std::coroutine_handle<promise_type> current;        // on the root: the innermost frame to resume
    std::coroutine_handle<promise_type> continuation;   // the routine awaiting this one
    RoutineWait wait;                                   // on the root: what `current` waits for
    bool failed = false;                                // on the root: an exception ended it
    bool handOver = false;                              // on the root: resume `current` at once

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation && !p.root->failed) {
          p.root->current = p.continuation;
          p.root->handOver = true;
        }
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // True once the body has returned (or failed).
  bool Done() const { return !handle_ || handle_.done() || handle_.promise().failed; }

  // Awaiting a routine from another routine runs it as a child.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      promise_type& c = child.promise();
      c.root = parent.promise().root;
      c.continuation = parent;
      c.root->current = child;
      c.root->handOver = true;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

  // ---- scheduler side ---------------------------------------------------------
  // Resumes the innermost frame; returns when the routine waits again or ends. A child starting
  // or ending hands over to the next frame through this loop rather than by a tail call from
  // frame to frame, which not every target supports (WebAssembly without its tail-call feature).
  void Resume();
  const RoutineWait& CurrentWait() const { return handle_.promise().wait; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    Routine::promise_type& root = *h.promise().root;
    root.current = h;
    root.wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitOneFrame : detail::WaitAwaiter {
  WaitOneFrame() { wait.kind = RoutineWait::Kind::Frame; }
};
struct WaitEndOfFrame : detail::WaitAwaiter {
  WaitEndOfFrame() { wait.kind = RoutineWait::Kind::EndOfFrame; }
};
struct WaitFixedStep : detail::WaitAwaiter {
  WaitFixedStep() { wait.kind = RoutineWait::Kind::FixedStep; }
};
struct WaitSeconds : detail::WaitAwaiter {
  explicit WaitSeconds(float s) {
    wait.kind = RoutineWait::Kind::Seconds;
    wait.seconds = s;
  }
};
struct WaitSecondsRealtime : detail::WaitAwaiter {
  explicit WaitSecondsRealtime(float s) {
    wait.kind = RoutineWait::Kind::SecondsRealtime;
    wait.seconds = s;
  }
};
struct WaitUntil : detail::WaitAwaiter {
  explicit WaitUntil(std::function<bool()> pred) {
    wait.kind = RoutineWait::Kind::Until;
    wait.until = std::move(pred);
  }
};

}  // namespace engine
