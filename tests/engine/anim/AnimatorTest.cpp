/*
 * Builds small controllers in code, runs a Runtime frame by frame and checks the state, the events
 * and the X angle of an "Arm" bone. The helpers assemble clips, parameters, conditions,
 * transitions and states; a controller's parameters have to be filled in before conditions are
 * made, because conditions look them up by name. Clips turn bones about X only, so one angle
 * describes the pose and expected values follow from elapsed time or blend fraction. A transition
 * that fires in a frame shows its target at 0 % in that same frame, and the fade advances from the
 * next one. Most tests share the fixture's rig, while some build further rigs or runtimes to
 * compare them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace engine;

// A clip turning `bone` about X from `from` to `to` degrees, linearly, over `length` seconds.
std::shared_ptr<AnimationClip> Swing(const std::string& name, const std::string& bone, float length, bool loop,
                                     float from, float to) {
  auto clip = std::make_shared<AnimationClip>(name, length, loop);
  BoneTrack& t = clip->AddTrack(bone);
  t.rotation = BoneTrack::RotationKind::Euler;
  t.euler[0] = AnimationCurve::Linear(0, from, length, to);
  // Y and Z are held at zero so the rotation stays purely about X, which AngleX needs to read the
  // angle back.
  t.euler[1] = AnimationCurve::Constant(0, length, 0);
  t.euler[2] = AnimationCurve::Constant(0, length, 0);
  return clip;
}

// Equal end angles make the pose the same at every moment of the clip, so a test can expect an
// exact angle without counting how long the state has played.
std::shared_ptr<AnimationClip> Hold(const std::string& name, const std::string& bone, float angle) {
  return Swing(name, bone, 1, true, angle, angle);
}

AnimatorParameter Param(std::string name, ParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

// The name is resolved to the parameter here, so c.parameters must already be filled. Setting the
// parameters after building conditions would leave them without the right one.
TransitionCondition When(const AnimatorController& c, std::string_view param, ConditionMode mode, float threshold = 0) {
  return TransitionCondition{c.FindParameter(param), mode, threshold};
}

// from and to are indices into the layer's states, in the order the test lists them; from may also
// be kAnyState. With the default duration of 0 the target pose is reached in the frame the
// transition fires.
AnimatorTransition Go(int from, int to, std::vector<TransitionCondition> conds, float duration = 0) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conds);
  t.duration = duration;
  return t;
}

AnimatorState Plain(std::string name, std::shared_ptr<const AnimationClip> clip) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  return s;
}

// X angle of a rotation about X only, in (-180, 180].
float AngleX(const Transform& t) {
  // A turn by angle a about X has x = sin(a/2) and w = cos(a/2), so atan2 gives half the angle.
  // For 90 degrees both are 0.7071, atan2 gives 45 degrees, and doubling restores 90.
  const Quat q = t.LocalRotation();
  return 2.0f * std::atan2(q.x, q.w) * kRad2Deg;
}

// A root with two child bones, created before any Animator is attached. The child names must match
// the track names in the clips, since that is how a clip finds the bones it turns.
class AnimatorFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  AnimatorFixture()
      : root(rt.ActiveScene().CreateObject("Rig")),
        arm(rt.ActiveScene().CreateObject("Arm", &root.GetTransform()).GetTransform()),
        leg(rt.ActiveScene().CreateObject("Leg", &root.GetTransform()).GetTransform()) {}

  // Keeps the controller in the fixture as well, so that a test can still edit it after the
  // animator has been given it.
  Animator& Attach(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    return root.AddComponent<Animator>(controller);
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }

  // Must stay declared before the references below: members are initialised in declaration order,
  // and root, arm and leg are taken from this runtime's scene.
  Runtime rt;
  GameObject& root;
  Transform& arm;
  Transform& leg;
  std::shared_ptr<AnimatorController> controller;
};

// Idle (arm at 0) and Attack (arm swings 0..90 over 1 s, once), entered from any state on a trigger
// and left at its end.
std::shared_ptr<AnimatorController> AttackController(float fade = 0) {
  auto c = std::make_shared<AnimatorController>();
  // Filled before the transitions, because When searches this list.
  c->parameters = {Param("Attack", ParameterType::Trigger), Param("IsMoving", ParameterType::Bool),
                   Param("Velocity", ParameterType::Float)};
  AnimatorLayer base;
  base.name = "Base";
  base.states = {Plain("Idle", Hold("Idle", "Arm", 0)), Plain("Attack", Swing("Attack", "Arm", 1, false, 0, 90))};
  base.transitions.push_back(Go(AnimatorTransition::kAnyState, 1, {When(*c, "Attack", ConditionMode::If)}, fade));
  // No conditions: the exit time alone sends Attack back to Idle. Exit time counts in clip
  // lengths, so 1 is the end of the 1 s swing, and the zero duration makes the return a cut.
  AnimatorTransition back = Go(1, 0, {});
  back.hasExitTime = true;
  back.exitTime = 1;
  base.transitions.push_back(back);
  c->layers.push_back(base);
  return c;
}

// Follows one trigger from request to use: the transition that takes it clears it, so a single
// request gives a single attack.
TEST_F(AnimatorFixture, TriggerIsConsumedOnceByTheTransitionThatFires) {
  Animator& a = Attach(AttackController());
  Frames(1);
  a.SetTrigger("Attack");
  a.SetTrigger("Attack");  // setting twice in one frame is still one request
  Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Attack");
  EXPECT_FALSE(a.GetTrigger("Attack"));
  // 11 frames of 0.1 s are 1.1 s, just past the 1 s clip. A trigger still pending from the doubled
  // SetTrigger would start a second attack here.
  Frames(11);  // the attack ends and returns to idle; nothing re-enters it
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  Frames(5);
  EXPECT_EQ(a.CurrentStateName(), "Idle");

  // A trigger no transition can take yet waits: the any-state never re-enters the playing state.
  a.Play("Attack");
  Frames(1);
  a.SetTrigger("Attack");
  Frames(2);
  EXPECT_TRUE(a.GetTrigger("Attack"));
  // A waiting trigger stays set until a transition takes it or it is withdrawn by hand, as here.
  a.ResetTrigger("Attack");
  EXPECT_FALSE(a.GetTrigger("Attack"));
}

// Walks one animator through a table of parameter values. The fades have zero length and the clips
// are constant, so a single frame is enough to see both the new state and its exact angle.
TEST_F(AnimatorFixture, BoolAndFloatConditionsDriveTransitions) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("IsMoving", ParameterType::Bool), Param("Velocity", ParameterType::Float),
                   Param("Mode", ParameterType::Int)};
  AnimatorLayer base;
  base.states = {Plain("Idle", Hold("Idle", "Arm", 0)), Plain("Walk", Hold("Walk", "Arm", 20)),
                 Plain("Run", Hold("Run", "Arm", 40)), Plain("Special", Hold("Special", "Arm", 60))};
  // The indices follow the list above: 0 Idle, 1 Walk, 2 Run, 3 Special. Run has no direct way to
  // Idle, so the steps below must slow down to Walk before they stop.
  base.transitions = {
      Go(0, 1, {When(*c, "IsMoving", ConditionMode::If)}),
      Go(1, 2, {When(*c, "IsMoving", ConditionMode::If), When(*c, "Velocity", ConditionMode::Greater, 0.5f)}),
      Go(2, 1, {When(*c, "Velocity", ConditionMode::Less, 0.5f)}),
      Go(1, 0, {When(*c, "IsMoving", ConditionMode::IfNot)}),
      Go(AnimatorTransition::kAnyState, 3, {When(*c, "Mode", ConditionMode::Equals, 2)}),
  };
  c->layers.push_back(base);
  Animator& a = Attach(c);

  // Each step starts from the state the previous one left, so the order matters. The first has a
  // high Velocity but stays in Idle, as only IsMoving leads out of it. At exactly 0.5 neither
  // Greater nor Less holds, so Run is kept.
  struct Step { const char* what; bool moving; float velocity; int mode; const char* state; float angle; } steps[] = {
      {"stands", false, 0.9f, 0, "Idle", 0},
      {"starts moving", true, 0.2f, 0, "Walk", 20},
      {"speeds up past 0.5", true, 0.9f, 0, "Run", 40},
      {"exactly 0.5 is not less", true, 0.5f, 0, "Run", 40},
      {"slows down", true, 0.3f, 0, "Walk", 20},
      {"stops", false, 0.3f, 0, "Idle", 0},
      {"int equals", false, 0.3f, 2, "Special", 60},
  };
  for (const auto& s : steps) {
    a.SetBool("IsMoving", s.moving);
    a.SetFloat("Velocity", s.velocity);
    a.SetInteger("Mode", s.mode);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), s.state) << s.what;
    EXPECT_NEAR(AngleX(arm), s.angle, 0.01f) << s.what;
  }
}

TEST_F(AnimatorFixture, CrossFadeBlendsOverItsDuration) {
  Animator& a = Attach(AttackController(/*fade=*/0.4f));
  auto& layer = controller->layers[0];
  // A constant 80 replaces the swing, so the angle during the fade depends on the blend alone: at
  // fraction f it is 80 * f.
  layer.states[1].clip = Hold("Pose", "Arm", 80);
  // The clip was swapped after Attach, so the edited controller is handed over again before the
  // first frame.
  a.SetController(controller);
  Frames(1);
  a.SetTrigger("Attack");
  Frames(1);  // fires, 0 % blended
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_NEAR(AngleX(arm), 0, 0.01f);
  Frames(2);  // 0.2 of 0.4 s
  EXPECT_NEAR(AngleX(arm), 40, 0.5f);
  // The fade is now 0.4 s old and complete. This is still well before the exit time at 1 s would
  // send the state back to Idle.
  Frames(2);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_NEAR(AngleX(arm), 80, 0.01f);
}

TEST_F(AnimatorFixture, BlendTreeMixesByItsParameter) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Velocity", ParameterType::Float)};
  AnimatorState loco;
  loco.name = "Locomotion";
  // An index into the controller's parameters; 0 is Velocity. The state has no clip of its own and
  // takes its motion from the two blend entries.
  loco.blendParameter = 0;
  loco.blend = {{0, Hold("Idle", "Arm", 0)}, {1, Hold("Run", "Arm", 60)}};
  AnimatorLayer base;
  base.states = {loco};
  c->layers.push_back(base);
  Animator& a = Attach(c);
  // Between the thresholds 0 and 1 the angle is mixed linearly, so 0.25 gives 15 degrees. -1 and 3
  // lie outside and must hold the nearest entry rather than extrapolate.
  for (float v : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3.0f}) {
    a.SetFloat("Velocity", v);
    Frames(1);
    EXPECT_NEAR(AngleX(arm), 60 * Clamp01(v), 0.05f) << "Velocity " << v;
  }
}

// Two layers both pose arm and leg, but the upper one is masked to the arm. Changing its weight
// has to move the arm and leave the leg at the base layer's 10 degrees.
TEST_F(AnimatorFixture, LayerWeightOverridesOnlyItsMaskedBones) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  auto both = Hold("Base", "Arm", 10);
  BoneTrack& legTrack = both->AddTrack("Leg");
  legTrack.rotation = BoneTrack::RotationKind::Euler;
  // Only the X curve is set for the leg. The other two stay empty, and an empty curve evaluates to
  // 0, so this is again a turn about X alone.
  legTrack.euler[0] = AnimationCurve::Constant(0, 1, 10);
  base.states = {Plain("Base", both)};
  AnimatorLayer stiff;
  stiff.name = "StiffArm";
  stiff.defaultWeight = 0;
  stiff.mask = {"Arm"};
  // The layer's pose names the leg too; the mask keeps it off the leg.
  auto pose = Hold("Stiff", "Arm", 90);
  BoneTrack& legStiff = pose->AddTrack("Leg");
  legStiff.rotation = BoneTrack::RotationKind::Euler;
  legStiff.euler[0] = AnimationCurve::Constant(0, 1, -50);
  stiff.states = {Plain("Stiff", pose)};
  c->layers = {base, stiff};
  Animator& a = Attach(c);

  // The arm goes from 10 at weight 0 to 90 at weight 1, so 0.5 gives 10 + 0.5 * 80 = 50. Weights
  // of 2 and -1 act as 1 and 0.
  struct Case { float weight, arm; } cases[] = {{0, 10}, {0.5f, 50}, {1, 90}, {2, 90}, {-1, 10}};
  for (const auto& k : cases) {
    a.SetLayerWeight(1, k.weight);
    Frames(1);
    EXPECT_NEAR(AngleX(arm), k.arm, 0.05f) << "weight " << k.weight;
    EXPECT_NEAR(AngleX(leg), 10, 0.05f) << "weight " << k.weight;
  }
  // The last case asked for -1; reading back 0 shows that the weight is clamped when it is stored,
  // not just when it is applied.
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);
  LogCapture log;
  a.SetLayerWeight(7, 1);  // no such layer: reported, ignored
  EXPECT_TRUE(log.Contains("no layer 7"));
}

// Fades an upper layer from a state without motion to a pose and back. At both ends and half way,
// the empty state must count as whatever the layer below produces.
TEST_F(AnimatorFixture, OverrideLayerFadesInFromAnEmptyStateOverTheLayerBelow) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("IsActive", ParameterType::Bool)};
  AnimatorLayer base;
  base.states = {Plain("Base", Hold("Base", "Arm", 10))};
  AnimatorLayer raise;
  raise.name = "Raise";
  AnimatorState lowered;
  lowered.name = "Lowered";  // no motion: leaves the arm to the base layer
  raise.states = {lowered, Plain("Raised", Hold("Raised", "Arm", 90))};
  raise.transitions = {Go(0, 1, {When(*c, "IsActive", ConditionMode::If)}, 0.4f),
                       Go(1, 0, {When(*c, "IsActive", ConditionMode::IfNot)}, 0.4f)};
  c->layers = {base, raise};
  Animator& a = Attach(c);
  Frames(1);
  EXPECT_NEAR(AngleX(arm), 10, 0.01f);
  a.SetBool("IsActive", true);
  // Half way from the base pose is (10 + 90) / 2 = 50. Starting from the unposed bone at 0 would
  // give 45, well outside the tolerance of 0.5.
  Frames(3);  // fired, then 0.2 of 0.4 s: half way from the base pose, not from the bind pose
  EXPECT_NEAR(AngleX(arm), 50, 0.5f);
  Frames(3);
  EXPECT_NEAR(AngleX(arm), 90, 0.01f);
  a.SetBool("IsActive", false);
  // The way back is timed the same: one frame to fire, then 0.2 s of fading, so the arm passes 50
  // again on its way to 10.
  Frames(3);
  EXPECT_NEAR(AngleX(arm), 50, 0.5f);
  Frames(3);
  EXPECT_NEAR(AngleX(arm), 10, 0.01f);
}

// Starts a second fade before the first has finished. The second must set out from the mixed pose
// on screen, not from A's full pose or from Idle, or the arm would jump.
TEST_F(AnimatorFixture, InterruptedCrossFadeContinuesFromThePoseReached) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("A", ParameterType::Trigger), Param("B", ParameterType::Trigger)};
  AnimatorLayer base;
  base.states = {Plain("Idle", Hold("Idle", "Arm", 0)), Plain("A", Hold("A", "Arm", 80)), Plain("B", Hold("B", "Arm", -40))};
  base.transitions = {Go(AnimatorTransition::kAnyState, 1, {When(*c, "A", ConditionMode::If)}, 0.4f),
                      Go(AnimatorTransition::kAnyState, 2, {When(*c, "B", ConditionMode::If)}, 0.4f)};
  c->layers = {base};
  Animator& a = Attach(c);
  Frames(1);
  a.SetTrigger("A");
  // One frame to fire and two of 0.1 s, which is half of the 0.4 s fade from 0 to 80.
  Frames(3);
  EXPECT_NEAR(AngleX(arm), 40, 0.5f);
  a.SetTrigger("B");
  Frames(1);  // the first fade reaches 60 this frame, and B takes over from there: no jump
  // The state being faded to is already the current one at the first frame of its fade.
  EXPECT_EQ(a.CurrentStateName(), "B");
  EXPECT_NEAR(AngleX(arm), 60, 0.5f);
  Frames(2);
  EXPECT_NEAR(AngleX(arm), 10, 0.5f);  // half way from 60 to -40
  // The second fade has now had 0.5 s, more than its 0.4 s, so nothing of the frozen starting pose
  // is left.
  Frames(3);
  EXPECT_NEAR(AngleX(arm), -40, 0.01f);
}

// An exit time inside a looping clip comes round once in each loop. If the condition turns true
// after that point, the transition waits for the next loop instead of firing at once.
TEST_F(AnimatorFixture, ExitTimeBelowOneWaitsForTheNextLoopWhenConditionsComeLate) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Done", ParameterType::Bool)};
  AnimatorLayer base;
  base.states = {Plain("Loop", Swing("Loop", "Arm", 1, true, 0, 90)), Plain("Next", Hold("Next", "Arm", -10))};
  AnimatorTransition t = Go(0, 1, {When(*c, "Done", ConditionMode::If)});
  t.hasExitTime = true;
  // Half of the 1 s clip, so the chances to leave come at 0.5 s, 1.5 s and so on.
  t.exitTime = 0.5f;
  base.transitions = {t};
  c->layers = {base};
  Animator& a = Attach(c);
  Frames(7);  // past 0.5 with the condition false
  a.SetBool("Done", true);
  Frames(7);  // 1.4 s: not yet the next loop's 0.5
  EXPECT_EQ(a.CurrentStateName(), "Loop");
  // The fifteenth frame brings the clip to 1.5 s, the exit point of its second loop, with the
  // condition now true.
  Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Next");
}

// A 1 s clip with an event at 0.5 s.
std::shared_ptr<AnimatorController> EventController(bool loop) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = Swing("Strike", "Arm", 1, loop, 0, 90);
  clip->AddEvent(0.5f, "AnimAttackEvent");
  AnimatorLayer base;
  base.states = {Plain("Strike", clip)};
  c->layers.push_back(base);
  return c;
}

TEST_F(AnimatorFixture, EventFiresOncePerPassOverItsTime) {
  // Each row gives frame length and count, hence the time covered. Ten frames of 0.3 s cover 3 s
  // and cross 0.5, 1.5 and 2.5 s without needing to land on them, so 3 hits; four frames of 0.1 s
  // stop at 0.4 s, before the event.
  struct Case { const char* what; bool loop; float dt; int frames; int want; } cases[] = {
      {"steps to exactly the event time and past it", false, 0.25f, 6, 1},
      {"one frame jumps over it", false, 0.8f, 1, 1},
      {"a clip that holds at its end fires once", false, 0.1f, 40, 1},
      {"a loop fires on every pass", true, 0.1f, 35, 3},  // 0.5, 1.5, 2.5 within 3.5 s
      {"a loop, frames of 0.3 s stepping over", true, 0.3f, 10, 3},
      {"not yet reached", true, 0.1f, 4, 0},
  };
  for (const auto& k : cases) {
    // A runtime for each case, so playback starts at zero and no earlier rig adds hits or inherits
    // the raised frame limit.
    Runtime local;
    local.GetTime().SetMaximumDeltaTime(1);  // let one frame really step over the event
    GameObject& rig = local.ActiveScene().CreateObject("Rig");
    local.ActiveScene().CreateObject("Arm", &rig.GetTransform());
    auto& a = rig.AddComponent<Animator>(EventController(k.loop));
    int hits = 0;
    a.OnEvent("AnimAttackEvent", [&] { ++hits; });
    for (int i = 0; i < k.frames; ++i) local.Frame(k.dt);
    EXPECT_EQ(hits, k.want) << k.what;
  }
}

// Rigs on one controller share its clips; each samples them at its own time, however many play at
// once and however their times repeat or interleave.
TEST_F(AnimatorFixture, RigsSharingAClipEachPlayAtTheirOwnTime) {
  // After the loop below, the first pair of rigs has played 5 frames and the last pair 1, all from
  // the same clip object.
  auto c = EventController(true);  // the arm swings 0..90 degrees over 1 s, looping
  std::vector<Transform*> arms;
  for (int k = 0; k < 5; ++k) {  // five start times, two rigs at each
    for (int twin = 0; twin < 2; ++twin) {
      GameObject& rig = rt.ActiveScene().CreateObject("Rig");
      arms.push_back(&rt.ActiveScene().CreateObject("Arm", &rig.GetTransform()).GetTransform());
      rig.AddComponent<Animator>(c);
    }
    Frames(1);
  }
  for (int extra = 0; extra < 3; ++extra) {
    for (std::size_t i = 0; i < arms.size(); ++i) {
      // i / 2 is the round in which the rig was added. Rigs 0 and 1 have played 5 frames and stand
      // at 45 degrees; rigs 8 and 9 have played 1 and stand at 9. With the two extra rounds the
      // furthest reaches 7 frames, or 63 degrees, still inside the first loop.
      const int frames = 5 - static_cast<int>(i / 2) + extra;
      EXPECT_NEAR(AngleX(*arms[i]), 9.0f * static_cast<float>(frames), 0.01f) << "rig " << i << ", frame " << extra;
    }
    Frames(1);
  }
}

// A handler registered with a receiver object lasts only as long as that object. Once it is
// destroyed, the event must no longer call the lambda.
TEST_F(AnimatorFixture, EventHandlerTiedToADestroyedReceiverIsDropped) {
  Animator& a = Attach(EventController(true));
  GameObject& receiver = rt.ActiveScene().CreateObject("Receiver");
  int hits = 0;
  a.OnEvent("AnimAttackEvent", receiver, [&] { ++hits; });
  Frames(6);
  EXPECT_EQ(hits, 1);
  rt.ActiveScene().Destroy(receiver);
  LogCapture log;
  // Ten more frames carry the loop from 0.6 s to 1.6 s, past the event at 1.5 s. The count stays
  // at 1, and the event with no handler left is reported once.
  Frames(10);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(log.Count("nothing handles the event \"AnimAttackEvent\""), 1);
}

TEST_F(AnimatorFixture, SpeedZeroFreezesThePose) {
  Animator& a = Attach(EventController(true));
  int hits = 0;
  a.OnEvent("AnimAttackEvent", [&] { ++hits; });
  Frames(3);
  const float before = AngleX(arm);
  // 3 frames of 0.1 s at 90 degrees per second.
  EXPECT_NEAR(before, 27, 0.01f);
  a.SetSpeed(0);
  Frames(20);
  EXPECT_FLOAT_EQ(AngleX(arm), before);
  EXPECT_EQ(hits, 0);
  a.SetSpeed(2);  // resumes where it stood, twice as fast
  // At double speed one frame adds 0.2 s to the 0.3 s already played: 0.5 s, or 45 degrees. Had
  // the clip moved on while frozen, the angle would differ.
  Frames(1);
  EXPECT_NEAR(AngleX(arm), 45, 0.01f);
}

// A disabled animator still accepts parameter changes but neither takes transitions nor writes
// bones. The pending trigger is used in the first frame after it is enabled again.
TEST_F(AnimatorFixture, DisabledAnimatorIsNotEvaluated) {
  Animator& a = Attach(AttackController());
  Frames(1);
  a.SetEnabled(false);
  a.SetTrigger("Attack");
  // A pose set from outside has to survive ten frames, which shows that the animator does not
  // write to the bone while disabled.
  arm.SetLocalRotation(Euler(33, 0, 0));  // someone else poses the bone meanwhile
  Frames(10);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  EXPECT_TRUE(a.GetTrigger("Attack"));
  EXPECT_NEAR(AngleX(arm), 33, 0.01f);
  a.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Attack");

  // An inactive object's animator is skipped the same way.
  root.SetActive(false);
  const float before = AngleX(arm);
  Frames(3);
  EXPECT_FLOAT_EQ(AngleX(arm), before);
}

// Two rigs in the same runtime differ only in update mode. With the time scale at 0 the scaled one
// stays at its start while the other advances 0.3 s, to 27 degrees.
TEST_F(AnimatorFixture, UnscaledModeKeepsPlayingWhileGameTimeStops) {
  Animator& scaled = Attach(EventController(true));
  GameObject& other = rt.ActiveScene().CreateObject("Other");
  Transform& otherArm = rt.ActiveScene().CreateObject("Arm", &other.GetTransform()).GetTransform();
  auto& unscaled = other.AddComponent<Animator>(EventController(true));
  unscaled.SetUpdateMode(Animator::UpdateMode::Unscaled);
  rt.GetTime().SetTimeScale(0);
  Frames(3);
  EXPECT_NEAR(AngleX(arm), 0, 0.01f);
  EXPECT_NEAR(AngleX(otherArm), 27, 0.01f);
  EXPECT_EQ(scaled.NormalizedTime(), 0);
}

TEST_F(AnimatorFixture, MissingBoneIsReportedOnceAndSkipped) {
  auto c = EventController(false);
  // States hold their clips as const. This clip was created non-const by Swing, so casting that
  // away to add a track is well defined.
  auto clip = std::const_pointer_cast<AnimationClip>(c->layers[0].states[0].clip);
  // The rig has no bone called "Tail", so this track has nothing to turn.
  BoneTrack& tail = clip->AddTrack("Tail");
  tail.rotation = BoneTrack::RotationKind::Euler;
  // Opened before Attach, so the report is caught whether it comes on attaching or in the first
  // frame.
  LogCapture log;
  Attach(c);
  Frames(5);
  EXPECT_EQ(log.Count("no bone \"Tail\""), 1);
  EXPECT_NEAR(AngleX(arm), 45, 0.01f);  // the rest still plays
}

TEST_F(AnimatorFixture, UnknownParametersAndBrokenControllersAreRefusedSafely) {
  Animator& a = Attach(AttackController());
  LogCapture log;
  // The misspelt name is set twice, but the log must mention it once, so that a bad call made
  // every frame cannot flood it.
  a.SetBool("Atack", true);
  a.SetBool("Atack", true);
  a.SetFloat("Attack", 1);  // a trigger, not a float
  EXPECT_EQ(log.Count("no parameter \"Atack\""), 1);
  EXPECT_TRUE(log.Contains("\"Attack\" is a trigger, not a float"));

  auto broken = AttackController();
  // The layer has only states 0 and 1, so 9 points outside it.
  broken->layers[0].transitions[0].to = 9;
  a.SetController(broken);
  // The refused controller does not leave the previous one playing: the animator ends up with
  // none.
  EXPECT_EQ(a.Controller(), nullptr);
  EXPECT_TRUE(log.Contains("state index out of range"));
  Frames(2);  // nothing to play, nothing breaks
}

}  // namespace

// A cosmetic animator (the player's hands) skips its pose only where nothing is drawn (the headless
// game, the level check); its states, fades and events must go exactly as a drawn one's, and an
// animator that is not cosmetic (an enemy's, whose bones carry colliders) poses headless as ever.
TEST(AnimatorCosmetic, WhereNothingIsDrawnOnlyThePoseIsSkipped) {
  // Each rig has a runtime of its own, because whether anything is drawn is set for a whole
  // runtime.
  struct Rig {
    Runtime rt;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    int events = 0;
  };
  auto controller = AttackController(/*fade=*/0.3f);
  std::const_pointer_cast<AnimationClip>(controller->layers[0].states[1].clip)->AddEvent(0.5f, "AnimAttackEvent");
  // The pose is skipped in just one of the four combinations, cosmetic and headless together; the
  // other three must pose the bone.
  struct Setup { const char* what; bool cosmetic, headless, posed; } setups[] = {
      {"drawn, not cosmetic", false, false, true},
      {"drawn, cosmetic", true, false, true},
      {"headless, not cosmetic", false, true, true},
      {"headless, cosmetic", true, true, false},
  };
  // The event handlers below capture a rig by reference, so the rigs must stay where they are. A
  // fixed array never moves its elements.
  Rig rigs[4];
  for (int k = 0; k < 4; ++k) {
    Rig& r = rigs[k];
    if (setups[k].headless) r.rt.SetDrawn(false);
    GameObject& root = r.rt.ActiveScene().CreateObject("Rig");
    r.arm = &r.rt.ActiveScene().CreateObject("Arm", &root.GetTransform()).GetTransform();
    // The turn is about Z while the clips turn about X only, so a bone that was left alone cannot
    // be mistaken for a posed one.
    r.arm->SetLocalRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));  // a bind pose no clip has
    r.animator = &root.AddComponent<Animator>(controller);
    r.animator->SetCosmetic(setups[k].cosmetic);
    r.animator->OnEvent("AnimAttackEvent", [&r] { ++r.events; });
  }
  // Read before any frame has run, while the bone still has the rotation it was given above.
  const Quat bind = rigs[0].arm->LocalRotation();
  for (int frame = 0; frame < 40; ++frame) {
    // All four rigs receive the same triggers and frame lengths in step, so any difference
    // afterwards comes from the two settings.
    for (Rig& r : rigs) {
      if (frame == 3 || frame == 5 || frame == 25) r.animator->SetTrigger("Attack");  // 5 cuts into the fade
      r.rt.Frame(0.1f);
    }
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << setups[k].what << ", frame " << frame);
      const Rig& r = rigs[k];
      EXPECT_EQ(r.animator->CurrentStateName(), rigs[0].animator->CurrentStateName());
      EXPECT_EQ(r.animator->IsInTransition(), rigs[0].animator->IsInTransition());
      // Compared exactly, without a tolerance: the skipped pose must not alter the timing
      // arithmetic at all.
      EXPECT_EQ(r.animator->NormalizedTime(), rigs[0].animator->NormalizedTime());
      EXPECT_EQ(r.events, rigs[0].events);
      EXPECT_EQ(r.arm->LocalRotation(), setups[k].posed ? rigs[0].arm->LocalRotation() : bind);
    }
  }
  EXPECT_GE(rigs[0].events, 2);  // the attacks played through their event
  // Shows that the reference rig really left its bind pose; otherwise the comparison above could
  // not tell posed from skipped.
  EXPECT_NE(rigs[0].arm->LocalRotation(), bind);
}
