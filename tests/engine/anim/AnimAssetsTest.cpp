// The game's own rigs, clips and controllers, played the way the game drives them.
#include <gtest/gtest.h>

#include "engine/anim/AnimFormats.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RigBuilder.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace engine;

// One frame at 60 frames a second. The tests below step the runtime by this amount, so a time in
// seconds stands for a whole number of frames.
constexpr float kDt = 1.0f / 60.0f;

// A function-local static is built on the first call and lives until the program ends, so the
// tests share its cached controllers and clips.
Assets& Store() {
  static Assets assets;  // the game's data, loaded once for the whole suite
  return assets;
}

// A failed load is recorded with EXPECT, which does not stop the test, and null is returned. A
// caller that reads the controller itself has to check it first, as the ASSERT_TRUE calls below
// do.
std::shared_ptr<const AnimatorController> Load(const char* path) {
  auto r = Store().LoadShared<AnimatorController>(path);
  EXPECT_TRUE(r) << r.Error();
  return r ? *r : nullptr;
}

// One animated humanoid in a runtime of its own. Members are initialised in the order they are
// declared, and that order matters: the runtime owns the scene that root is made in, and the bones
// are built under root before the animator is added. The references stay good only while rt lives.
struct Enemy {
  Runtime rt;
  GameObject& root = rt.ActiveScene().CreateObject("Enemy");
  Transform& hips = RigBuilder::BuildHumanoid(root);
  Animator& animator = root.AddComponent<Animator>(Load("Anim/Enemy"));
  int hits = 0;

  // The handler counts attack events in this very object through the captured this, so an Enemy
  // has to stay where it was built.
  Enemy() { animator.OnEvent("AnimAttackEvent", root, [this] { ++hits; }); }
  // The result of the search is dereferenced unchecked, so the name must be one that the humanoid
  // rig has.
  Transform& Bone(const char* name) { return *RigBuilder::FindBone(root.GetTransform(), name); }
  // Adding 0.5 rounds to the nearest frame, so a quotient that falls just under a whole number
  // does not lose one: 0.7 s gives 42 frames, and Run(kDt) gives int(1.5), a single frame.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) rt.Frame(kDt);
  }
};

TEST(AnimAssets, EveryControllerAndClipLoadsAndEveryBoneExists) {
  for (const char* path : {"Anim/Enemy", "Anim/FlyingEnemy", "Anim/Hands"}) {
    auto c = Load(path);
    ASSERT_TRUE(c) << path;
    Runtime rt;
    GameObject& root = rt.ActiveScene().CreateObject("Rig");
    // The hand has its own skeleton; both enemy controllers are checked against the humanoid one.
    if (std::string_view(path) == "Anim/Hands") RigBuilder::BuildHand(root);
    else RigBuilder::BuildHumanoid(root);
    // The names come from the controller's data, so a bone misspelt there shows up here by name.
    for (const std::string& bone : c->BoneNames())
      EXPECT_NE(RigBuilder::FindBone(root.GetTransform(), bone), nullptr) << path << ": " << bone;
  }
  Enemy e;
  EXPECT_EQ(RigBuilder::FindBone(e.root.GetTransform(), "mixamorig:Head")->GetGameObject().Name(), "mixamorig:Head");
  // Building twice reuses the bones.
  const std::size_t objects = e.rt.ActiveScene().ObjectCount();
  // An equal object count afterwards shows that the second build added no duplicate bones.
  RigBuilder::BuildHumanoid(e.root);
  EXPECT_EQ(e.rt.ActiveScene().ObjectCount(), objects);
}

TEST(AnimAssets, EnemyParametersAndLayersAreTheOnesTheGameUses) {
  auto c = Load("Anim/Enemy");
  ASSERT_TRUE(c);
  struct P { const char* name; ParameterType type; } params[] = {
      {"Velocity", ParameterType::Float},         {"IsMoving", ParameterType::Bool},
      {"AttackHeavy", ParameterType::Trigger},    {"AttackMedium", ParameterType::Trigger},
      {"AttackLight", ParameterType::Trigger},    {"Left_Hand_Attack", ParameterType::Trigger},
      {"Crawl", ParameterType::Trigger},          {"Crawl_Left_Attack", ParameterType::Trigger},
      {"Crawl_Right_Attack", ParameterType::Trigger},
  };
  for (const auto& p : params) {
    // A name that is not found gives a negative index, so the check below has to come before the
    // index is used.
    const int i = c->FindParameter(p.name);
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->parameters[static_cast<std::size_t>(i)].type, p.type) << p.name;
  }
  const char* layers[] = {"Base", "LeftArm", "RightArm", "BothArms", "LeftLeg", "RightLeg"};
  ASSERT_EQ(c->layers.size(), 6u);
  // The position counts as well as the name: reordering the layers in the data fails here even
  // when all six are present.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c->FindLayer(layers[i]), i);
}

// Each case runs first, drops into the crawl if its attack needs it, then fires the trigger. The
// state an attack leads to bears the name of its trigger, which is why k.trigger serves for both.
TEST(AnimAssets, EachAttackHitsOnceAtItsHitFrame) {
  struct Case { const char* trigger; bool crawl; } cases[] = {
      {"AttackHeavy", false}, {"AttackMedium", false}, {"AttackLight", false}, {"Left_Hand_Attack", false},
      {"Crawl_Left_Attack", true}, {"Crawl_Right_Attack", true},
  };
  for (const auto& k : cases) {
    // A fresh enemy for each case starts the hit count at zero and leaves no state or trigger over
    // from the case before.
    Enemy e;
    e.animator.SetFloat("Velocity", 1);
    e.animator.SetBool("IsMoving", true);
    e.Run(0.5f);
    if (k.crawl) {
      e.animator.SetBool("IsMoving", false);
      e.animator.SetTrigger("Crawl");
      e.Run(1.0f);
      EXPECT_EQ(e.animator.CurrentStateName(), "Crawl");
    }
    e.animator.SetBool("IsMoving", false);
    e.animator.SetTrigger(k.trigger);
    e.Run(0.2f);
    EXPECT_EQ(e.animator.CurrentStateName(), k.trigger);
    EXPECT_EQ(e.hits, 0) << k.trigger << ": a wind-up comes before the hit";
    // Long enough for the attack to end and return to its resting state, and for a second event to
    // show up in the count if one were sent.
    e.Run(3.0f);
    EXPECT_EQ(e.hits, 1) << k.trigger;
    EXPECT_EQ(e.animator.CurrentStateName(), k.crawl ? "Crawl" : "Idle") << k.trigger;
  }
}

TEST(AnimAssets, ShatteredOrDisabledEnemyNeverLandsItsHit) {
  Enemy e;
  e.animator.SetTrigger("AttackHeavy");
  e.Run(0.3f);
  e.animator.SetEnabled(false);  // frozen solid before the hit frame
  // Frames go on while the animator is off. The test above sees this attack land within 3.2 s when
  // left running, so a count of zero shows that disabling holds back the clip's events too.
  e.Run(3.0f);
  EXPECT_EQ(e.hits, 0);
}

TEST(AnimAssets, RunBobsTheHipsAndSwingsTheArmsAgainstTheLegs) {
  Enemy e;
  e.animator.SetFloat("Velocity", 1);
  e.animator.SetBool("IsMoving", true);
  e.Run(1.0f);
  // Both start beyond any height the hips reach, the wrong way round, so the first sample replaces
  // both.
  float lo = 10, hi = -10;
  bool opposed = true;
  for (int i = 0; i < 42; ++i) {  // one 0.7 s cycle
    e.Run(kDt);
    const float y = e.hips.LocalPosition().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    // How far ahead of the body a hanging limb points (its bone runs along -Y).
    auto ahead = [&](const char* bone) { return -e.Bone(bone).Up().z; };
    const float leftArm = ahead("mixamorig:LeftArm"), rightArm = ahead("mixamorig:RightArm");
    const float leftLeg = ahead("mixamorig:LeftUpLeg");
    // The product is positive when the left arm leads on the same side as the left leg. With the
    // leg at 0.5 and the arms at -0.3 and 0.3 it is -0.6 * 0.5 = -0.3, which is opposed. Below 0.4
    // the leg is near mid-swing, where the signs change over, so those frames are not judged.
    if (std::abs(leftLeg) > 0.4f && (leftArm - rightArm) * leftLeg > 0) opposed = false;
  }
  EXPECT_GT(hi - lo, 0.04f) << "a visible bob";
  EXPECT_TRUE(opposed) << "each arm swings forward with the opposite leg";
}

TEST(AnimAssets, StiffLimbLayerOverridesOnlyItsLimbByWeight) {
  Enemy e;
  e.animator.SetFloat("Velocity", 1);
  e.animator.SetBool("IsMoving", true);
  e.Run(0.6f);
  const int left = e.animator.GetLayerIndex("LeftArm");
  ASSERT_EQ(left, 1);
  e.animator.SetLayerWeight(left, 1);
  Transform& fore = e.Bone("mixamorig:LeftForeArm");
  Transform& rightFore = e.Bone("mixamorig:RightForeArm");
  // An angle lies between 0 and 180 degrees, so these starting values give way to the first
  // sample.
  float rightMin = 180, rightMax = 0;
  for (int i = 0; i < 42; ++i) {
    e.Run(kDt);
    EXPECT_LT(Angle(fore.LocalRotation(), kIdentity), 0.5f) << "the stiff elbow stays straight";
    const float bend = Angle(rightFore.LocalRotation(), kIdentity);
    rightMin = std::min(rightMin, bend);
    rightMax = std::max(rightMax, bend);
  }
  EXPECT_GT(rightMax - rightMin, 20) << "the other arm keeps running";
  // At half weight the elbow should lie between the straight pose and the running bend, hence a
  // lower and an upper bound.
  e.animator.SetLayerWeight(left, 0.5f);
  e.Run(kDt);
  const float half = Angle(fore.LocalRotation(), kIdentity);
  EXPECT_GT(half, 10);
  EXPECT_LT(half, 60);
}

TEST(AnimAssets, HandRaisesIntoViewAndTheLeftHandMirrorsTheRight) {
  Runtime rt;
  auto controller = Load("Anim/Hands");
  GameObject& right = rt.ActiveScene().CreateObject("IceHand");
  GameObject& left = rt.ActiveScene().CreateObject("FireHand");
  RigBuilder::BuildHand(right);
  RigBuilder::BuildHand(left, /*left=*/true);
  auto& ra = right.AddComponent<Animator>(controller);
  auto& la = left.AddComponent<Animator>(controller);
  // Both hands play the same controller; only this flag makes the left one its mirror image.
  la.SetMirror(true);
  Transform& rFore = *RigBuilder::FindBone(right.GetTransform(), "mixamorig:ForeArm");
  Transform& lFore = *RigBuilder::FindBone(left.GetTransform(), "mixamorig:ForeArm");
  Transform& rHand = *RigBuilder::FindBone(right.GetTransform(), "mixamorig:Hand");
  // Steps the one runtime, so both hands advance together. The cast drops any part of a frame, so
  // this can come a frame shorter than Enemy::Run for the same time.
  auto run = [&](float s) { for (int i = 0; i < static_cast<int>(s / kDt); ++i) rt.Frame(kDt); };

  run(0.5f);
  const float lowered = rHand.Position().y;
  for (Animator* a : {&ra, &la}) a->SetBool("IsActive", true);
  run(0.5f);
  const float raised = rHand.Position().y;
  EXPECT_GT(raised - lowered, 0.15f);
  // Mirroring negates x and keeps y; the forward directions below are held to the same rule, with
  // z kept.
  EXPECT_NEAR(lFore.LocalPosition().x, -rFore.LocalPosition().x, 1e-4f);
  EXPECT_NEAR(lFore.LocalPosition().y, rFore.LocalPosition().y, 1e-4f);
  const Vec3 rDir = rFore.Forward(), lDir = lFore.Forward();
  EXPECT_NEAR(lDir.x, -rDir.x, 1e-3f);
  EXPECT_NEAR(lDir.z, rDir.z, 1e-3f);

  ra.SetBool("Attack", true);
  run(0.4f);
  EXPECT_EQ(ra.CurrentStateName(1), "Attack");
  EXPECT_GT(rHand.Position().z, 0.45f) << "pushed forward";
  ra.SetBool("Attack", false);
  ra.SetBool("IsActive", false);
  run(0.6f);
  EXPECT_NEAR(rHand.Position().y, lowered, 0.03f) << "back to the locomotion pose";

  // A walk: run, then a repeated trigger restarts rather than lingering, then idle.
  LogCapture log;
  ra.SetTrigger("Run");
  run(0.3f);
  EXPECT_EQ(ra.CurrentStateName(0), "Run");
  ra.SetTrigger("Idle");
  ra.SetTrigger("Idle");
  run(0.1f);
  ra.SetTrigger("Idle");
  run(0.5f);
  // The trigger must have been used up by now, or it would still be waiting when the jump is asked
  // for.
  EXPECT_FALSE(ra.GetTrigger("Idle"));
  ra.SetTrigger("Jump");
  run(0.3f);
  EXPECT_EQ(ra.CurrentStateName(0), "Jump");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
