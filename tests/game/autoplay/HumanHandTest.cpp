// The human-like finger: it waits its reaction time, never drags faster than its limit, misjudges
// and then corrects, and replays exactly from the same seed.
#include "game/autoplay/HumanHand.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace coldsnap {
namespace {

constexpr float kDt = 1.0f / 60.0f, kWidth = 540.0f;

struct Case {
  const char* name;
  HumanProfile profile;
};

class HumanHandProfiles : public ::testing::TestWithParam<Case> {};

TEST_P(HumanHandProfiles, WaitsItsReactionTimeBeforeMovingOntoANewTarget) {
  const HumanProfile p = GetParam().profile;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    HumanHand hand(p, seed);
    hand.Step(kDt, 0, {270, 480}, kWidth);
    float moved = -1, t = 0;
    for (int i = 0; i < 120 && moved < 0; ++i, t += kDt) {
      const engine::Vec2 f = hand.Step(kDt, 7, {500, 480}, kWidth);
      if (f.x != 270.0f) moved = t;
    }
    EXPECT_GE(moved, p.reactionMin - kDt) << "seed " << seed;
    EXPECT_LE(moved, p.reactionMax + kDt) << "seed " << seed;
  }
}

TEST_P(HumanHandProfiles, NeverDragsFasterThanItsLimitAndGetsThereInTheEnd) {
  const HumanProfile p = GetParam().profile;
  HumanHand hand(p, 3);
  engine::Vec2 last = hand.Step(kDt, 0, {10, 480}, kWidth);
  const engine::Vec2 goal{530, 200};
  for (int i = 0; i < 60 * 5; ++i) {
    const engine::Vec2 f = hand.Step(kDt, 1, goal, kWidth);
    EXPECT_LE(glm::length(f - last), p.maxDragSpeed * kWidth * kDt + 1e-3f) << "frame " << i;
    last = f;
  }
  // Settled: within the tremor (a few of its spreads) of the goal.
  EXPECT_LT(glm::length(last - goal), 4 * p.tremor * kWidth + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Profiles, HumanHandProfiles,
                         ::testing::Values(Case{"Standard", HumanProfile::Standard()},
                                           Case{"Novice", HumanProfile::Novice()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HumanHand, MisjudgesANewTargetThenCorrectsAsItTracks) {
  HumanProfile p = HumanProfile::Standard();
  p.maxDragSpeed = 100;  // speed out of the way: only the aim error is left
  float early = 0, late = 0;
  const int seeds = 200;
  for (int s = 1; s <= seeds; ++s) {
    HumanHand hand(p, static_cast<std::uint64_t>(s));
    hand.Step(kDt, 0, {270, 480}, kWidth);
    hand.Step(kDt, 1, {270, 480}, kWidth);  // sees the target
    for (int i = 0; i < 60 && !hand.Ready(); ++i) hand.Step(kDt, 1, {270, 480}, kWidth);
    hand.Step(kDt, 1, {270, 480}, kWidth);  // the first aimed frame
    early += glm::length(hand.Finger() - engine::Vec2(270, 480));
    for (int i = 0; i < 120; ++i) hand.Step(kDt, 1, {270, 480}, kWidth);
    late += glm::length(hand.Finger() - engine::Vec2(270, 480));
  }
  early /= seeds;
  late /= seeds;
  EXPECT_GT(early, 0.02f * kWidth) << "a fresh aim is off by a few per cent of the screen";
  EXPECT_LT(late, early / 3) << "two seconds of tracking take most of the error away";
}

TEST(HumanHand, TheSameSeedGivesTheSameFingerPathAndAnotherSeedAnother) {
  auto path = [](std::uint64_t seed) {
    HumanHand hand(HumanProfile::Novice(), seed);
    std::vector<float> xs;
    for (int i = 0; i < 300; ++i) {
      const std::uint64_t target = 1 + static_cast<std::uint64_t>(i / 100);
      const engine::Vec2 f = hand.Step(kDt, target, {100.0f + 150.0f * static_cast<float>(target), 400}, kWidth);
      xs.push_back(f.x);
      xs.push_back(f.y);
    }
    return xs;
  };
  EXPECT_EQ(path(42), path(42));
  EXPECT_NE(path(42), path(43));
}

}  // namespace
}  // namespace coldsnap
