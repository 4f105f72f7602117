#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.hpp"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, HermiteAtAndBetweenKeysFollowsTangents) {
  // Flat tangents: the smoothstep shape; slope-1 tangents: a straight line; steep tangents overshoot.
  const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
  const AnimationCurve steep({{0, 0, 4, 4}, {1, 1, 4, 4}});
  struct Case { const AnimationCurve* c; float t, want; } cases[] = {
      {&flat, 0, 0},   {&flat, 1, 1},      {&flat, 0.5f, 0.5f}, {&flat, 0.25f, 0.15625f},
      {&line, 0.25f, 0.25f}, {&line, 0.8f, 0.8f},
      {&steep, 0.25f, 0.53125f},  // 0.140625*4 + 0.15625 - 0.046875*4: above the line
  };
  for (const auto& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.want, 1e-5f) << "t=" << c.t;

  // Keys of unequal spacing: tangents are slopes per second, not per segment.
  const AnimationCurve wide({{0, 0, 2, 2}, {2, 4, 2, 2}});
  EXPECT_NEAR(wide.Evaluate(1.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(wide.Evaluate(0.5f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, StepTangentHoldsUntilNextKey) {
  const AnimationCurve c({{0, 1, 0, AnimationCurve::kStep}, {1, 5, 0, 0}, {2, 9, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5);
  EXPECT_GT(c.Evaluate(1.5f), 5);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  // Keys from t=1 to t=3, value rising linearly 0..2.
  struct Case { WrapMode mode; float t, want; } cases[] = {
      {WrapMode::Clamp, 0.0f, 0},     {WrapMode::Clamp, 5.0f, 2},
      {WrapMode::Loop, 3.5f, 0.5f},   {WrapMode::Loop, 0.5f, 1.5f},  {WrapMode::Loop, 7.25f, 0.25f},
      {WrapMode::PingPong, 3.5f, 1.5f}, {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    curve.SetWrap(c.mode);
    EXPECT_NEAR(curve.Evaluate(c.t), c.want, 1e-5f) << "mode " << static_cast<int>(c.mode) << " t=" << c.t;
  }
}

TEST(AnimationCurve, ConstructorsAndDegenerateCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-10), 7);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_LT(ease.Evaluate(0.2f), 1.0f);  // slow start: a line would be at 1
  EXPECT_NEAR(ease.Evaluate(1), 5, 1e-5f);
  // A zero-length line must not divide by zero.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 3, 1, 3).Evaluate(1), 3);

  AnimationCurve c;
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  c.AddKey(1, 20);  // same time replaces
  ASSERT_EQ(c.Length(), 2);
  EXPECT_FLOAT_EQ(c.Keys()[1].value, 20);
}

TEST(AnimationCurve, SmoothTangentsAcrossALoopSeamHaveNoKink) {
  AnimationCurve c({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, -1, 0, 0}, {1, 0, 0, 0}});
  c.SmoothTangents(true);
  EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, c.Keys()[4].inTangent);
  EXPECT_NEAR(c.Keys()[0].outTangent, 4.0f, 1e-5f);
  c.SmoothTangents(false);
  EXPECT_FLOAT_EQ(c.Keys()[0].outTangent, 0);
  EXPECT_NEAR(c.Keys()[1].outTangent, 0, 1e-5f);  // a peak stays flat
}
