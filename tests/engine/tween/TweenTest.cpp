/*
 * Checks the tween manager from single eases up to looping sequences, by stepping a whole runtime
 * in fixed 0.1 s frames and comparing positions, states and callback order with values worked out
 * by hand. Tests create tweens before or during a frame, advance the runtime, then read the target
 * or a log whose entries carry the frame number in which a callback fired. A tween made between
 * frames already moves in the next frame, so its first 0.1 s lands on that frame. Expected numbers
 * therefore depend on the step length and on how many frames ran before the tween was made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

using namespace engine;

namespace {

// Durations in the tests are chosen against this step: 0.5 s is five frames. Changing it shifts
// nearly all the expected traces and frame numbers.
constexpr float kDt = 0.1f;

// Member order matters here. The references are initialised from rt, so rt has to come before
// them, and log comes before rt so that it outlives the runtime whose tweens hold callbacks
// writing to it.
struct TweenTest : ::testing::Test {
  std::vector<std::string> log;
  Runtime rt;
  TweenManager& tweens = rt.GetTweens();
  GameObject& go = rt.ActiveScene().CreateObject("Mover");
  Transform& tr = go.GetTransform();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(kDt);
  }
  long Frame() const { return rt.GetTime().FrameCount(); }
  // The label is copied, but the frame number is read when the callback fires, so "complete@5"
  // means it fired in frame 5, whenever it was registered.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
  }
  // x of the mover after each of `frames` frames.
  std::vector<float> TraceX(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      rt.Frame(kDt);
      // Rounding to three decimals removes the float error of summed steps, so whole traces can be
      // compared with exact equality.
      xs.push_back(std::round(tr.Position().x * 1000.0f) / 1000.0f);
    }
    return xs;
  }
};

}  // namespace

TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // The back eases leave the 0 to 1 range on purpose, hence wants such as -0.0877 and 1.0877. The
  // last two rows feed t outside the range: 2 has to act as 1, and -1 as 0.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InOutBack, 0.5f, 0.5f},      {Ease::InOutBack, 0.75f, 1.0996818f}, {Ease::OutQuad, 2.0f, 1.0f},
      {Ease::InBack, -1.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  // Walks the enum by number, so it covers each ease only while the values are contiguous from 0
  // and InOutBack stays last.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, MoveReachesTheEndOnTimeWithTheDefaultEase) {
  auto ref = tweens.Move(tr, {10, 0, 0}, 0.5f).OnComplete(Note("complete"));
  Run(2);  // 0.2 of 0.5 with out-quad: 1 - 0.6² = 0.64
  EXPECT_NEAR(tr.Position().x, 6.4f, 1e-4f);
  Run(3);
  EXPECT_FLOAT_EQ(tr.Position().x, 10.0f);
  EXPECT_EQ(log, std::vector<std::string>{"complete@5"});
  EXPECT_EQ(ref.State(), TweenState::Completed);
  EXPECT_FALSE(ref.IsActive());
  ref.SetEase(Ease::Linear).SetDelay(1).Kill();  // harmless once finished
  EXPECT_EQ(ref.State(), TweenState::Completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenMadeMidFrameRunsItsFullDuration) {
  // The hook creates the tween inside frame 4, and that frame's step is not charged to it. Its
  // five steps are frames 5 to 9, hence complete@9; counting frame 4 would end it at 8.
  Run(3);
  auto& b = go.AddComponent<Behaviour>();
  (void)b;
  TweenRef ref;
  rt.AddHook(Phase::Input, [&] {
    if (Frame() == 4) ref = tweens.Move(tr, {1, 0, 0}, 0.5f).OnComplete(Note("complete"));
  });
  Run(10);
  EXPECT_EQ(log, std::vector<std::string>{"complete@9"});
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItBegins) {
  tweens.Move(tr, {10, 0, 0}, 0.4f).SetEase(Ease::Linear).SetDelay(0.2f);
  Run(1);
  tr.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  // The trace starts at frame 2, where the 0.2 s delay has just run out and x is still 2. The
  // remaining 8 units take four frames at 2 each: 4, 6, 8, 10.
  EXPECT_EQ(TraceX(7), (std::vector<float>{2, 4, 6, 8, 10, 10, 10}));
}

TEST_F(TweenTest, LoopsRestartAndPingPong) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> xs;
    int steps;
  };
  // In the third row a frame covers 4 units and a cycle lasts 2.5 frames. At 0.3 s the tween is
  // 0.05 s into the way back, so x is 10 - 2 = 8 again; at 0.7 s it is 8, and the end at 0.75 s
  // falls inside frame 8. Time left over at a turn has to carry into the next cycle.
  const Case cases[] = {
      {2, LoopType::Yoyo, {2, 4, 6, 8, 10, 8, 6, 4, 2, 0, 0}, 2},
      {2, LoopType::Restart, {2, 4, 6, 8, 10, 2, 4, 6, 8, 10, 10}, 2},
      {3, LoopType::Yoyo, {4, 8, 8, 4, 0, 4, 8, 10, 10}, 3},  // 0.25 s cycles: turns fall inside frames
  };
  for (const Case& c : cases) {
    // A separate runtime for each case keeps tweens and elapsed time of one row out of the next.
    Runtime local;
    GameObject& g = local.ActiveScene().CreateObject("Looper");
    int steps = 0, completes = 0;
    const float cycle = c.loops == 3 ? 0.25f : 0.5f;
    local.GetTweens()
        .Move(g.GetTransform(), {10, 0, 0}, cycle)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    std::vector<float> xs;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      local.Frame(kDt);
      xs.push_back(std::round(g.GetTransform().Position().x * 1000.0f) / 1000.0f);
    }
    EXPECT_EQ(xs, c.xs) << c.loops << " loops";
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompletesAtTheCycleEnd) {
  auto ref = tweens.Move(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
  Run(102);  // 20 cycles and 0.2 s into the 21st (forward)
  EXPECT_TRUE(ref.IsPlaying());
  EXPECT_NEAR(tr.Position().x, 4.0f, 1e-3f);
  // An endless loop has no last cycle to jump to, so completing it goes to the end of the cycle in
  // progress. This takes effect at once, without another frame, which is why the log says 102.
  ref.Complete();
  EXPECT_NEAR(tr.Position().x, 10.0f, 1e-4f);
  EXPECT_EQ(ref.State(), TweenState::Completed);
  EXPECT_EQ(log, std::vector<std::string>{"complete@102"});
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  GameObject& other = rt.ActiveScene().CreateObject("Other");
  auto a = tweens.Move(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  auto b = tweens.Scale(tr, 3.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
  auto c = tweens.Move(other.GetTransform(), {0, 5, 0}, 1.0f);
  Run(3);
  // A plain kill runs OnKill but not OnComplete, and leaves the value where frame 3 put it.
  a.Kill();
  EXPECT_NEAR(tr.Position().x, 3.0f, 1e-4f);  // stays where it was
  EXPECT_EQ(a.State(), TweenState::Killed);
  // Passing true completes the tween first, so the scale jumps to 3 and OnComplete runs before
  // OnKill. The count is 1 because a is already dead and c moves another object.
  EXPECT_EQ(tweens.Kill(go, true), 1);  // b, through the object's transform
  EXPECT_EQ(tr.LocalScale(), Vec3(3.0f));
  EXPECT_EQ(b.State(), TweenState::Completed);
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"a kill@3", "b complete@3", "b kill@3"}));
  Run(3);
  EXPECT_NEAR(tr.Position().x, 3.0f, 1e-4f);
  EXPECT_EQ(tweens.Kill(tr), 0);
}

TEST_F(TweenTest, CompletionOrderIsCreationOrderAndCallbacksInTheirOrder) {
  for (const char* name : {"first", "second", "third"}) {
    std::string n = name;
    // All three tweens end in frame 3. The log must come out grouped by tween, not by kind of
    // callback, and the frame check in OnUpdate keeps the updates of frames 1 and 2 out of it.
    tweens.Value(0, 1, 0.3f, [](float) {})
        .OnUpdate([this, n] {
          if (Frame() == 3) log.push_back(n + " update");
        })
        .OnStepComplete([this, n] { log.push_back(n + " step"); })
        .OnComplete([this, n] { log.push_back(n + " complete"); })
        .OnKill([this, n] { log.push_back(n + " kill"); });
  }
  Run(5);
  const std::vector<std::string> want = {
      "first update", "first step", "first complete", "first kill",  "second update", "second step",
      "second complete", "second kill", "third update", "third step", "third complete", "third kill"};
  EXPECT_EQ(log, want);
}

TEST_F(TweenTest, DroppedSilentlyWhenTheTargetDies) {
  struct Fader : Behaviour {
    float alpha = 1;
  };
  GameObject& panel = rt.ActiveScene().CreateObject("Panel");
  auto& fader = panel.AddComponent<Fader>();
  // The getter and setter reach the component through a handle instead of a reference, since the
  // component is destroyed while the tween still exists.
  Handle<Fader> h(fader);
  auto move = tweens.Move(tr, {10, 0, 0}, 1.0f).OnUpdate(Note("move")).OnComplete(Note("move")).OnKill(Note("move"));
  auto fade = tweens.To(fader, [h] { return h->alpha; }, [h](const float& a) { h->alpha = a; }, 0.0f, 1.0f)
                  .OnKill(Note("fade"));
  float untouched = 1;
  // These lambdas touch only a local, so nothing in them ties the tween to an object. SetTarget
  // does: the tween has to end when fader dies, although its own value would still be valid.
  auto byRef = tweens.To([&] { return untouched; }, [&](const float& a) { untouched = a; }, 0.0f, 1.0f).SetTarget(fader);
  Run(2);
  // Drops the "move" entries of frames 1 and 2, leaving just what happens after the destroy calls.
  log.clear();
  rt.ActiveScene().Destroy(go);
  rt.ActiveScene().Destroy(fader);
  Run(1);  // still alive during this frame: they move once more
  Run(20);
  // The single entry is the update of frame 3. Both OnKill callbacks and the OnComplete stay
  // silent when a target dies, even though the state reads Killed, unlike an explicit Kill.
  EXPECT_EQ(log, std::vector<std::string>{"move@3"});
  EXPECT_EQ(move.State(), TweenState::Killed);
  EXPECT_EQ(fade.State(), TweenState::Killed);
  EXPECT_EQ(byRef.State(), TweenState::Killed);
  EXPECT_GT(untouched, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseTimeScaleAndUnscaled) {
  // At double speed a frame covers 2 units: 4 after two frames, no change while paused or while
  // game time stands still, then 3 × 2 = 6 more to reach 10. The unscaled tween counts all six
  // frames up to its check, hence 6.
  auto ref = tweens.Move(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetTimeScale(2);
  GameObject& other = rt.ActiveScene().CreateObject("Other");
  tweens.MoveLocal(other.GetTransform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  Run(2);
  EXPECT_NEAR(tr.Position().x, 4.0f, 1e-4f);
  ref.Pause();
  EXPECT_EQ(ref.State(), TweenState::Paused);
  Run(2);
  EXPECT_NEAR(tr.Position().x, 4.0f, 1e-4f);
  ref.Play();
  rt.GetTime().SetTimeScale(0);  // the game pauses; the unscaled tween goes on
  Run(2);
  EXPECT_NEAR(tr.Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(other.GetTransform().Position().x, 6.0f, 1e-4f);
  rt.GetTime().SetTimeScale(1);
  Run(3);
  EXPECT_NEAR(tr.Position().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalCallbacksAndLoops) {
  auto seq = tweens.MakeSequence();
  // Timeline of one cycle: the move and the joined scale fill 0 to 0.2 s, the gap runs to 0.3 s
  // where the callback sits, and the second move ends at 0.5 s. The callback inserted at 0 is
  // added last yet fires first in each cycle. Joining adds no length, so the duration is 0.5 and
  // not 0.7.
  seq.Append(tweens.Move(tr, {2, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete(Note("first move")))
      .Join(tweens.Scale(tr, 2.0f, 0.2f).SetEase(Ease::Linear))
      .AppendInterval(0.1f)
      .AppendCallback(Note("callback"))
      .Append(tweens.Move(tr, {2, 4, 0}, 0.2f).SetEase(Ease::Linear))
      .InsertCallback(0, Note("start"))
      .SetLoops(2)
      .OnStepComplete(Note("cycle"))
      .OnComplete(Note("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  std::vector<Vec3> pos;
  for (int i = 0; i < 10; ++i) {
    rt.Frame(kDt);
    pos.push_back(tr.Position());
  }
  EXPECT_NEAR(pos[0].x, 1.0f, 1e-4f);
  EXPECT_NEAR(pos[1].x, 2.0f, 1e-4f);
  EXPECT_NEAR(pos[2].y, 0.0f, 1e-4f);
  EXPECT_NEAR(pos[3].y, 2.0f, 1e-4f);
  EXPECT_NEAR(pos[4].y, 4.0f, 1e-4f);
  EXPECT_NEAR(pos[5].x, 1.0f, 1e-4f);  // second cycle from the start again
  EXPECT_NEAR(pos[5].y, 0.0f, 1e-4f);
  EXPECT_NEAR(pos[9].y, 4.0f, 1e-4f);
  EXPECT_NEAR(tr.LocalScale().x, 2.0f, 1e-4f);
  // In frame 10 the step callback comes before the completion of the whole sequence, and the
  // child's own OnComplete fires again in the second cycle.
  const std::vector<std::string> want = {"start@1", "first move@2", "callback@3", "cycle@5", "start@6",
                                         "first move@7", "callback@8", "cycle@10", "sequence@10"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PathFollowsSegmentsFacesAheadAndTakesATimeScaleChange) {
  // 10 m forward, then 10 m right: 20 m in 2 s at constant speed.
  auto path = tweens.Path(tr, {{0, 0, 10}, {10, 0, 10}}, 2.0f).SetEase(Ease::Linear).SetLookAhead(0.05f);
  Run(5);
  EXPECT_NEAR(glm::distance(tr.Position(), Vec3(0, 0, 5)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(tr.Forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f);
  Run(5);
  EXPECT_NEAR(glm::distance(tr.Position(), Vec3(0, 0, 10)), 0.0f, 1e-4f);
  // The path covers 10 m/s, so ten frames end exactly on the corner. At half speed four frames add
  // 0.2 s or 2 m, and the last 8 m need eight frames at full speed. The change of scale must not
  // make the position jump.
  path.SetTimeScale(0.5f);  // slowed down mid-way
  Run(4);
  EXPECT_NEAR(glm::distance(tr.Position(), Vec3(2, 0, 10)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(tr.Forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
  path.SetTimeScale(1);
  Run(8);
  EXPECT_NEAR(glm::distance(tr.Position(), Vec3(10, 0, 10)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(tr.Forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);  // keeps the last direction at the end
  EXPECT_EQ(path.State(), TweenState::Completed);
}

TEST_F(TweenTest, GetterSetterAndRotationTargets) {
  Color tint = Color::White();
  tweens.To<Color>([&] { return tint; }, [&](const Color& c) { tint = c; }, Color::Clear(), 0.4f).SetEase(Ease::Linear);
  GameObject& spinner = rt.ActiveScene().CreateObject("Spinner");
  // Goes through Euler angles, 90 degrees a frame. As rotations, 0 and 360 degrees are the same,
  // so a blend between orientations would not turn the object at all.
  tweens.RotateLocalEuler(spinner.GetTransform(), {0, 360, 0}, 0.4f).SetEase(Ease::Linear);
  GameObject& turner = rt.ActiveScene().CreateObject("Turner");
  tweens.Rotate(turner.GetTransform(), Euler(0, 90, 0), 0.4f).SetEase(Ease::Linear);
  Run(1);
  EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(turner.GetTransform().EulerAngles().y, 22.5f, 1e-3f);
  Run(2);
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 270.0f, 1e-3f);  // the long way round: Euler space
  Run(1);
  EXPECT_EQ(tint, Color::Clear());
  EXPECT_NEAR(turner.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
  TweenRef follow, victim;
  GameObject& other = rt.ActiveScene().CreateObject("Other");
  // The victim is older than the tween that kills it, so it has already moved in frame 1 when the
  // kill arrives. The second Kill in frame 2 must not log again.
  victim = tweens.Move(other.GetTransform(), {10, 0, 0}, 1.0f).OnKill(Note("victim kill"));
  tweens.Move(tr, {1, 0, 0}, 0.2f)
      .OnUpdate([&] { victim.Kill(); })
      .OnComplete([&] { follow = tweens.Move(tr, {1, 1, 0}, 0.2f).SetEase(Ease::Linear).OnComplete(Note("follow")); });
  auto self = tweens.Value(0, 1, 1.0f, [](float) {});
  // The lambda holds a copy of the handle, which still refers to the same tween, so the tween
  // kills itself from inside its own update.
  self.OnUpdate([self]() mutable { self.Kill(); });
  Run(2);
  EXPECT_TRUE(follow.IsActive());
  EXPECT_NEAR(tr.Position().y, 0.0f, 1e-5f);  // made during the update: first moves next frame
  Run(2);
  EXPECT_NEAR(tr.Position().y, 1.0f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"victim kill@1", "follow@4"}));
  EXPECT_EQ(self.State(), TweenState::Killed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceSkipsAChildWhoseTargetDiedAndYoyosBack) {
  GameObject& doomed = rt.ActiveScene().CreateObject("Doomed");
  auto seq = tweens.MakeSequence();
  seq.Append(tweens.Move(doomed.GetTransform(), {5, 0, 0}, 0.2f).OnComplete(Note("doomed")))
      .Append(tweens.Move(tr, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("sequence"));
  rt.ActiveScene().Destroy(doomed);
  // The dead child keeps its 0.2 s slot: x stays 0 for frames 1 and 2, rises to 2 by frame 4,
  // returns to 0 by frame 6 and waits through the slot again. Its own callback is not run.
  EXPECT_EQ(TraceX(8), (std::vector<float>{0, 0, 1, 2, 1, 0, 0, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"sequence@8"});
  // Sequences refuse what they cannot take.
  LogCapture capture;
  auto running = tweens.Value(0, 1, 1, [](float) {});
  Run(1);
  auto other = tweens.MakeSequence();
  // Two refusals happen here: a tween that has already run a frame, and a sequence appended to
  // itself. The third is an interval on a plain tween, on the next line. None of them may add
  // length to the sequence.
  other.Append(running).Append(other);
  tweens.Value(0, 1, 1, [](float) {}).AppendInterval(1);
  EXPECT_EQ(capture.Count("ignored"), 3);
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(TweenTest, BuildingASequenceFromACallbackLeavesTheRestOfTheUpdateIntact) {
  // The first tween's callback moves the second into a new sequence mid-update; the third must
  // still advance in that same update.
  float second = 0, third = 0;
  TweenRef secondRef;
  // Captures the handle by reference because it is assigned only on the next line, before a frame
  // runs the callback.
  tweens.Value(0, 1, 0.1f, [](float) {}).OnComplete([&] { tweens.MakeSequence().Append(secondRef); });
  secondRef = tweens.Value(0, 1, 1.0f, [&](float v) { second = v; });
  // Zero frames: nothing advances, so all three tweens take their first step together in frame 1.
  Run(0);
  tweens.Value(0, 1, 1.0f, [&](float v) { third = v; }).SetEase(Ease::Linear);
  Run(1);
  EXPECT_NEAR(third, 0.1f, 1e-5f);
  Run(2);
  EXPECT_GT(second, 0.0f);  // now driven by the sequence
  EXPECT_NEAR(third, 0.3f, 1e-5f);
}
