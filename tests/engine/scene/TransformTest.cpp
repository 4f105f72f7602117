#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, eps) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
void ExpectSameRotation(const Quat& a, const Quat& b) { EXPECT_LT(Angle(a, b), 0.05f); }

}  // namespace

TEST(Euler, RoundTripReadsBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},     {{0, -10, 0}, {0, 350, 0}},
      {{0, 370, 0}, {0, 10, 0}},       {{-30, 0, 0}, {330, 0, 0}},       {{0, 0, -90}, {0, 0, 270}},
      {{45, 180, 0}, {45, 180, 0}},    {{0, 360, 0}, {0, 0, 0}},         {{80, 200, 300}, {80, 200, 300}},
  };
  for (const Case& c : cases) {
    const Vec3 got = EulerAngles(Euler(c.in));
    ExpectNear(got, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.0f);
      EXPECT_LT(got[i], 360.0f);
    }
  }
  // Any rotation, including straight up and down, reads back as angles that rebuild it.
  Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    const Vec3 in{Random::Range(-400.0f, 400.0f), Random::Range(-400.0f, 400.0f), Random::Range(-400.0f, 400.0f)};
    const Vec3 out = EulerAngles(Euler(in));
    ExpectSameRotation(Euler(out), Euler(in));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(out[k] >= 0.0f && out[k] < 360.0f) << out[k];
  }
  for (float x : {90.0f, -90.0f, 270.0f}) ExpectSameRotation(Euler(EulerAngles(Euler(x, 30, 40))), Euler(x, 30, 40));
}

TEST(Euler, LeftHandedConventions) {
  // +Y turns right (towards +X); +X tilts the view down; Z is applied first.
  ExpectNear(Euler(0, 90, 0) * axis::kForward, {1, 0, 0});
  EXPECT_LT((Euler(30, 0, 0) * axis::kForward).y, -0.49f);
  ExpectNear(Euler(0, 0, 90) * axis::kRight, {0, 1, 0});
  ExpectNear(Euler(90, 90, 0) * axis::kUp, Euler(0, 90, 0) * (Euler(90, 0, 0) * axis::kUp));

  struct Case {
    Vec3 forward, up;
  };
  for (const Case& c : {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}}, Case{{1, 1, 1}, {0, 1, 0}},
                        Case{{0, -1, 0}, {0, 1, 0}}, Case{{0, 1, 0}, {0, 1, 0}}}) {
    const Quat q = LookRotation(c.forward, c.up);
    ExpectNear(q * axis::kForward, glm::normalize(c.forward));
    const Vec3 right = q * axis::kRight, up = q * axis::kUp;
    ExpectNear(glm::cross(up, q * axis::kForward), right);  // left-handed: right = up × forward
    if (std::fabs(glm::dot(glm::normalize(c.forward), c.up)) < 0.99f) {
      EXPECT_GT(glm::dot(up, c.up), 0.0f);
    }
  }
  ExpectNear(LookRotation({0, 0, -1}) * axis::kRight, {-1, 0, 0});
  EXPECT_EQ(LookRotation({0, 0, 0}), kIdentity);
}

TEST(Transform, HierarchyMathsAndReparenting) {
  Runtime rt;
  Scene& s = rt.ActiveScene();
  Transform& parent = s.CreateObject("Parent").GetTransform();
  parent.SetPosition({1, 2, 3});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale(Vec3(2));
  Transform& child = s.CreateObject("Child").GetTransform();
  child.SetPosition({5, 0, 0});
  child.SetRotation(Euler(10, 20, 30));

  ASSERT_TRUE(child.SetParent(&parent, true));
  ExpectNear(child.Position(), {5, 0, 0});
  ExpectSameRotation(child.Rotation(), Euler(10, 20, 30));
  ExpectNear(child.LossyScale(), Vec3(1));
  ExpectNear(child.LocalPosition(), parent.InverseTransformPoint({5, 0, 0}));
  ExpectNear(parent.TransformPoint(child.LocalPosition()), {5, 0, 0});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(child.EulerAngles(), {10, 20, 30}, 2e-3f);

  // Moving the parent carries the child; detaching without keeping the pose keeps the local values.
  parent.SetPosition({0, 0, 0});
  const Vec3 local = child.LocalPosition();
  ASSERT_TRUE(child.SetParent(nullptr, false));
  ExpectNear(child.Position(), local);
  EXPECT_EQ(child.Parent(), nullptr);

  // No cycles, and LookAt faces the target.
  ASSERT_TRUE(child.SetParent(&parent));
  EXPECT_FALSE(parent.SetParent(&child));
  EXPECT_FALSE(parent.SetParent(&parent));
  Transform& eye = s.CreateObject("Eye").GetTransform();
  eye.SetPosition({0, 0, 0});
  eye.LookAt(Vec3{0, 0, -10});
  ExpectNear(eye.Forward(), {0, 0, -1});
  ExpectNear(eye.Right(), {-1, 0, 0});
  ExpectNear(eye.Up(), {0, 1, 0});
}

// World values from the local ones, walking the chain afresh every time.
Mat4 FreshMatrix(const Transform& t) { return t.Parent() ? FreshMatrix(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix(); }
Quat FreshRotation(const Transform& t) {
  return glm::normalize(t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation());
}
Vec3 FreshScale(const Transform& t) { return t.Parent() ? FreshScale(*t.Parent()) * t.LocalScale() : t.LocalScale(); }

TEST(Transform, KeptWorldValuesFollowAnyChangeUpTheChainWhateverWasReadBetween) {
  // Random moves, turns, scales and re-parentings on a small tree, with random reads of one value
  // or all in between (a read cleans only part of the chain, a move leaves rotations and scales as
  // they were): every read must equal a fresh walk of the chain. Transforms are cleared at random
  // as the physics world clears what it has read, and every one that moved since (itself or an
  // ancestor) must say so.
  Runtime rt;
  Scene& s = rt.ActiveScene();
  std::vector<Transform*> nodes{&s.CreateObject("Root").GetTransform()};
  for (int i = 1; i < 8; ++i) nodes.push_back(&s.CreateObject("N" + std::to_string(i), nodes[(i - 1) / 2]).GetTransform());
  std::vector<bool> moved(nodes.size(), true);  // since the node was last cleared
  auto markMoved = [&](const Transform& t) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i]->IsChildOf(t)) moved[i] = true;
  };
  using rng = Random;
  Random::Seed(7);
  auto pick = [&] { return static_cast<std::size_t>(rng::Range(0, static_cast<int>(nodes.size()))); };
  for (int step = 0; step < 6000; ++step) {
    const std::size_t at = pick();
    Transform& t = *nodes[at];
    const int op = rng::Range(0, 14);
    switch (op) {
      case 0: t.SetLocalPosition({rng::Range(-3.0f, 3.0f), rng::Range(-3.0f, 3.0f), rng::Range(-3.0f, 3.0f)}); break;
      case 1: t.SetLocalRotation(Euler(rng::Range(0.0f, 360.0f), rng::Range(0.0f, 360.0f), 0)); break;
      case 2: t.SetLocalScale(Vec3(rng::Range(0.5f, 2.0f))); break;
      case 3: t.Rotate({0, rng::Range(-30.0f, 30.0f), 0}); break;
      case 4: t.SetPosition({rng::Range(-3.0f, 3.0f), 0, 0}); break;
      case 5: {
        Transform* before = t.Parent();
        t.SetParent(rng::Range(0, 4) == 0 ? nullptr : nodes[pick()], rng::Range(0, 2) == 0);  // cycles refused
        if (t.Parent() != before) markMoved(t);
        break;
      }
      case 6:
        t.ClearChanged();
        moved[at] = false;
        break;
      case 7: {
        const Mat4 m = t.LocalToWorldMatrix(), fresh = FreshMatrix(t);
        for (int c = 0; c < 4; ++c) ASSERT_LT(glm::distance(m[c], fresh[c]), 1e-3f) << "step " << step;
        break;
      }
      case 8: ASSERT_LT(Angle(t.Rotation(), FreshRotation(t)), 0.01f) << "step " << step; break;
      case 9: ASSERT_LT(glm::distance(t.LossyScale(), FreshScale(t)), 1e-4f) << "step " << step; break;
      case 10: ASSERT_LT(glm::distance(t.Position(), Vec3(FreshMatrix(t)[3])), 1e-3f) << "step " << step; break;
      case 13: {  // a bone's frame: both, either or neither of them new
        const int which = rng::Range(0, 4);
        const Vec3 p = which & 1 ? Vec3(rng::Range(-3.0f, 3.0f), 0, 0) : t.LocalPosition();
        const Quat r = which & 2 ? Euler(0, rng::Range(0.0f, 360.0f), rng::Range(0.0f, 90.0f)) : t.LocalRotation();
        t.SetLocalPositionAndRotation(p, r);
        if (which) markMoved(t);
        break;
      }
      default: {  // everything
        const Mat4 m = t.LocalToWorldMatrix();
        const Mat4 fresh = FreshMatrix(t);
        for (int c = 0; c < 4; ++c) ASSERT_LT(glm::distance(m[c], fresh[c]), 1e-3f) << "step " << step;
        ASSERT_LT(Angle(t.Rotation(), FreshRotation(t)), 0.01f) << "step " << step;
        ASSERT_LT(glm::distance(t.LossyScale(), FreshScale(t)), 1e-4f) << "step " << step;
        ASSERT_LT(glm::distance(t.Position(), Vec3(fresh[3])), 1e-3f) << "step " << step;
      }
    }
    if (op <= 4) markMoved(t);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!moved[i]) continue;
      ASSERT_TRUE(nodes[i]->HasChanged()) << "step " << step << ", node " << i;
    }
  }
}

TEST(Transform, HasChangedMarksTheMovedSubtreeUntilCleared) {
  Runtime rt;
  Scene& s = rt.ActiveScene();
  Transform& root = s.CreateObject("Root").GetTransform();
  Transform& arm = s.CreateObject("Arm", &root).GetTransform();
  Transform& hand = s.CreateObject("Hand", &arm).GetTransform();
  Transform& other = s.CreateObject("Other").GetTransform();
  EXPECT_TRUE(hand.HasChanged());  // new objects have never been looked at
  for (Transform* t : {&root, &arm, &hand, &other}) t->ClearChanged();
  arm.SetLocalPosition({1, 0, 0});
  arm.SetLocalPosition({2, 0, 0});  // a second move before anyone looked
  EXPECT_FALSE(root.HasChanged());
  EXPECT_TRUE(arm.HasChanged());
  EXPECT_TRUE(hand.HasChanged());
  EXPECT_FALSE(other.HasChanged());
  hand.ClearChanged();
  root.SetLocalRotation(Euler(0, 90, 0));  // the arm is still marked; the walk must reach the hand anyway
  EXPECT_TRUE(hand.HasChanged());
  ExpectNear(hand.Position(), {0, 0, -2});
  other.SetParent(&hand);
  EXPECT_TRUE(other.HasChanged());

  // Setting the values a transform already has (an animated bone's unanimated channels, every
  // frame) changes nothing; a real change still does.
  for (Transform* t : {&root, &arm, &hand, &other}) t->ClearChanged();
  const std::uint64_t count = Transform::ChangeCount();
  arm.SetLocalPosition(arm.LocalPosition());
  arm.SetLocalRotation(arm.LocalRotation() * 2.0f);  // the same rotation, unnormalised
  arm.SetLocalScale(arm.LocalScale());
  arm.SetLocalPositionAndRotation(arm.LocalPosition(), arm.LocalRotation() * 2.0f);
  EXPECT_EQ(Transform::ChangeCount(), count);
  EXPECT_FALSE(hand.HasChanged());
  arm.SetLocalScale({1, 1, 2});
  EXPECT_TRUE(hand.HasChanged());
  EXPECT_GT(Transform::ChangeCount(), count);
}

TEST(Transform, SiblingOrderAndPaths) {
  Runtime rt;
  Scene& s = rt.ActiveScene();
  Transform& root = s.CreateObject("Body").GetTransform();
  Transform& a = s.CreateObject("Head", &root).GetTransform();
  Transform& b = s.CreateObject("Arm", &root).GetTransform();
  s.CreateObject("Hand", &b);
  EXPECT_EQ(b.SiblingIndex(), 1);
  b.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.SiblingIndex(), 1);
  EXPECT_EQ(root.Find("Arm/Hand")->Path(), "Body/Arm/Hand");
  EXPECT_EQ(root.Find("Arm/Foot"), nullptr);
  EXPECT_EQ(root.GetChild(5), nullptr);
}

TEST(Math, ScalarAndRotationHelpers) {
  struct Case {
    float got, want;
  };
  const Case cases[] = {
      {DeltaAngle(350, 10), 20},     {DeltaAngle(10, 350), -20},     {DeltaAngle(0, 180), 180},
      {DeltaAngle(0, 540), 180},     {Repeat(-1, 360), 359},         {Repeat(720, 360), 0},
      {InverseLerp(2, 4, 3), 0.5f},  {InverseLerp(2, 2, 3), 0},      {InverseLerp(2, 4, 9), 1},
      {Lerp(0, 10, 1.5f), 10},       {MoveTowards(0, 10, 3), 3},     {MoveTowards(9, 10, 3), 10},
      {Clamp(5.0f, 0.0f, 3.0f), 3},           {MoveTowardsAngle(350, 10, 5), 355}, {PingPong(3, 2), 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f);
  const Quat a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  EXPECT_NEAR(Angle(RotateTowards(a, b, 30), a), 30, 1e-2f);
  ExpectSameRotation(RotateTowards(a, b, 200), b);
  ExpectSameRotation(Slerp(a, b, 0.5f), Euler(0, 45, 0));
  ExpectSameRotation(Slerp(a, Euler(0, 350, 0), 0.5f), Euler(0, 355, 0));  // shortest way
  ExpectNear(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2.5f), {1.5f, 2, 0});
  ExpectNear(FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vec3(1, 0, 0), {-1, 0, 0});
}
