// The human-like finger: it waits its reaction time, never drags faster than its limit, misjudges
// and then corrects, and replays exactly from the same seed. The "view" here is the finger itself:
// the aim sits under the finger, so the offset to a goal is the goal minus the finger.
#include "game/autoplay/HumanHand.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coldsnap {
namespace {

constexpr float kDt = 1.0f / 60.0f, kWidth = 540.0f, kFollow = 0.5f;

struct Finger {
  HumanHand hand;
  engine::Vec2 at;
  engine::Vec2 Step(std::uint64_t target, engine::Vec2 goal) {
    at += hand.Move(kDt, target, goal - at, kFollow, kWidth);
    return at;
  }
};

struct Case {
  const char* name;
  HumanProfile profile;
};

class HumanHandProfiles : public ::testing::TestWithParam<Case> {};

TEST_P(HumanHandProfiles, WaitsItsReactionTimeBeforeMovingOntoANewTarget) {
  const HumanProfile p = GetParam().profile;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    Finger f{HumanHand(p, seed), {270, 480}};
    float moved = -1, t = 0;
    for (int i = 0; i < 120 && moved < 0; ++i, t += kDt)
      if (f.Step(7, {500, 480}).x != 270.0f) moved = t;
    EXPECT_GE(moved, p.reactionMin - kDt) << "seed " << seed;
    EXPECT_LE(moved, p.reactionMax + kDt) << "seed " << seed;
  }
}

TEST_P(HumanHandProfiles, NeverDragsFasterThanItsLimitAndGetsThereInTheEnd) {
  const HumanProfile p = GetParam().profile;
  Finger f{HumanHand(p, 3), {10, 480}};
  engine::Vec2 last = f.at;
  const engine::Vec2 goal{530, 200};
  for (int i = 0; i < 60 * 5; ++i) {
    const engine::Vec2 now = f.Step(1, goal);
    EXPECT_LE(glm::length(now - last), p.maxDragSpeed * kWidth * kDt + 1e-3f) << "frame " << i;
    last = now;
  }
  EXPECT_LT(glm::length(last - goal), 4 * p.tremor * kWidth + 1.0f) << "settled within its tremor";
}

INSTANTIATE_TEST_SUITE_P(Profiles, HumanHandProfiles,
                         ::testing::Values(Case{"Standard", HumanProfile::Standard()},
                                           Case{"Novice", HumanProfile::Novice()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HumanHand, MisjudgesANewTargetThenCorrectsAsItTracks) {
  HumanProfile p = HumanProfile::Standard();
  p.maxDragSpeed = 100;  // speed out of the way: only the aim error is left
  const engine::Vec2 goal{270, 480};
  float early = 0, late = 0;
  const int seeds = 200;
  for (int s = 1; s <= seeds; ++s) {
    Finger f{HumanHand(p, static_cast<std::uint64_t>(s)), goal};
    f.Step(1, goal);  // sees the target
    for (int i = 0; i < 60 && !f.hand.Ready(); ++i) f.Step(1, goal);
    for (int i = 0; i < 6; ++i) f.Step(1, goal);  // a tenth of a second of aiming
    early += glm::length(f.at - goal);
    for (int i = 0; i < 120; ++i) f.Step(1, goal);
    late += glm::length(f.at - goal);
  }
  early /= seeds;
  late /= seeds;
  EXPECT_GT(early, 0.02f * kWidth) << "a fresh aim is off by a few per cent of the screen";
  EXPECT_LT(late, early / 3) << "two seconds of tracking take most of the error away";
}

TEST(HumanHand, ANoviceAimsWithTheMiddleOfTheViewUntilItHasWatchedTheBeam) {
  const engine::Vec2 byView{0, 0}, byBeam{0, -120};  // the beam lands 120 px below the middle
  HumanHand novice(HumanProfile::Novice(), 1);
  EXPECT_EQ(novice.Steer(kDt, false, byView, byBeam), byView) << "it has not seen the beam yet";
  engine::Vec2 steer{0};
  float watched = 0;
  for (; watched < 0.3f; watched += kDt) steer = novice.Steer(kDt, true, byView, byBeam);
  EXPECT_GT(steer.y, -0.35f * 120) << "a moment of beam teaches a novice little";
  for (; watched < 12.0f; watched += kDt) steer = novice.Steer(kDt, true, byView, byBeam);
  EXPECT_LT(steer.y, -0.9f * 120) << "in the end it steers by where the beam lands";
  HumanHand player(HumanProfile::Standard(), 1);
  EXPECT_EQ(player.Steer(kDt, false, byView, byBeam), byBeam) << "the standard player knows the beam";
}

TEST(HumanHand, TheSameSeedGivesTheSameFingerPathAndAnotherSeedAnother) {
  auto path = [](std::uint64_t seed) {
    Finger f{HumanHand(HumanProfile::Novice(), seed), {270, 480}};
    std::vector<float> xs;
    for (int i = 0; i < 300; ++i) {
      const std::uint64_t target = 1 + static_cast<std::uint64_t>(i / 100);
      const engine::Vec2 at = f.Step(target, {100.0f + 150.0f * static_cast<float>(target), 400});
      xs.push_back(at.x);
      xs.push_back(at.y);
    }
    return xs;
  };
  EXPECT_EQ(path(42), path(42));
  EXPECT_NE(path(42), path(43));
}

}  // namespace
}  // namespace coldsnap
