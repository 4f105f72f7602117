/*
 * Drives the player along point paths frame by frame and checks the walk's events, its callback,
 * the hands' animation triggers and where the player ends up. Walk steps the fixture and after
 * each frame has Collect move raised triggers from both animators into one list, which Count and
 * the tests read afterwards. Listen has to come before MoveTo, because the start event is raised
 * inside that call.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/player/PlayerHandlerFixture.hpp"

namespace coldsnap::test {
namespace {

class PlayerMovementTest : public PlayerHandlerFixture, public ::testing::Test {
 protected:
  // Runs frames, writing down each trigger as the hands see it ("fire Run", "ice Jump", …).
  void Walk(float seconds) {
    // The added half rounds to the nearest frame, so a quotient that lands just under a whole
    // number does not lose one: Walk(kDt) gives 1.5, cut to one frame.
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frame();
      Collect();
    }
  }
  void Collect() {
    // Within one frame the order in the list comes from these loops, fire before ice and Run,
    // Jump, Idle, not from the order in which the triggers were raised.
    for (auto [name, animator] : {std::pair{"fire", fireAnimator}, std::pair{"ice", iceAnimator}})
      for (const char* t : {PlayerMovement::RUN, PlayerMovement::JUMP, PlayerMovement::IDLE})
        if (animator->GetTrigger(t)) {
          triggers.push_back(std::string(name) + " " + t);
          // Resetting here keeps a single raise from being listed again on the next frame.
          animator->ResetTrigger(t);
        }
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(triggers.begin(), triggers.end(), what)); }

  std::vector<std::string> triggers;
  int started = 0, completed = 0, callbacks = 0;
  void Listen() {
    movement->OnMovementStart.Subscribe([this] { ++started; });
    movement->OnMovementCompleted.Subscribe([this] { ++completed; });
  }
};

TEST_F(PlayerMovementTest, AnEmptyPathDoesNothing) {
  Listen();
  movement->MoveTo(std::vector<engine::Vec3>{}, [this] { ++callbacks; }, -1);
  Walk(1.0f);
  EXPECT_EQ(started + completed + callbacks, 0);
  EXPECT_TRUE(triggers.empty());
  EXPECT_TRUE(movement->IsItEndOfPath());
}

TEST_F(PlayerMovementTest, AOnePointPathWithinReachCompletesAFrameLaterWithIdleAndNoRun) {
  Listen();
  // Half a unit away is already inside the one-unit stopping distance, so there is nothing to
  // walk.
  movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 0.5f}}, [this] { ++callbacks; }, -1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(callbacks, 0) << "the walk never completes inside MoveTo";
  Walk(kDt);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(callbacks, 1);
  Walk(0.5f);  // past the fire hand's delay: the walk is over, so no run
  EXPECT_EQ(triggers, (std::vector<std::string>{"fire Idle", "ice Idle"}));
}

TEST_F(PlayerMovementTest, AWalkShorterThanTheRunDelayNeverRunsTheFireHand) {
  // 2.2 units at 3 u/s, stopping 1 short: about 0.4 s, under the 0.45 s delay.
  movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 2.2f}}, [this] { ++callbacks; }, -1);
  Walk(1.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Count("fire Run"), 0);
  EXPECT_EQ(Count("ice Run"), 1) << "at least 2 units away: the ice hand runs at once";
}

TEST_F(PlayerMovementTest, ALongWalkRunsBothHandsAndStopsOneUnitShort) {
  movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 4}, {0, 0, 8}}, [this] { ++callbacks; }, -1);
  // The walk covers 7 of the 8 units at 3 u/s, about 2.3 s, so four seconds see it through.
  Walk(4.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Count("fire Run"), 1);
  EXPECT_EQ(Count("ice Run"), 1);
  EXPECT_EQ(Count("ice Idle"), 1);
  // The tolerance is one frame's travel at 3 u/s plus a little float slack, as the stop can only
  // fall on a frame.
  EXPECT_NEAR(movement->GetTransform().Position().z, 7.0f, 3.0f * kDt + 1e-4f);
}

TEST_F(PlayerMovementTest, JumpingFromThePointIndexOnAndNoIdle) {
  struct Case {
    int startJumpingAt;
    int jumps;
    int idles;
  } cases[] = {{3, 2, 0}, {0, 0, 0}, {-1, 0, 1}};
  for (const Case& c : cases) {
    triggers.clear();
    // Position and trigger list carry over between cases; without this the next walk would begin
    // near the end of its path.
    movement->GetTransform().SetPosition({0, 0, 0});
    // Four points 3 apart; climbing the last one steeply.
    movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 3}, {0, 0, 6}, {0, 0, 9}, {0, 4, 11}}, nullptr, c.startJumpingAt);
    Walk(8.0f);
    EXPECT_TRUE(movement->IsItEndOfPath());
    EXPECT_EQ(Count("fire Jump"), c.jumps) << c.startJumpingAt;
    EXPECT_EQ(Count("ice Jump"), c.jumps) << c.startJumpingAt;
    EXPECT_EQ(Count("ice Idle"), c.idles) << c.startJumpingAt;
  }
}

TEST_F(PlayerMovementTest, ASecondWalkReplacesTheFirstRatherThanDoublingTheSpeed) {
  movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 10}}, [this] { ++callbacks; }, -1);
  Walk(0.5f);
  movement->MoveTo(std::vector<engine::Vec3>{{0, 0, 20}}, [this] { ++callbacks; }, -1);
  const float z0 = movement->GetTransform().Position().z;
  Walk(1.0f);
  // If both walks were still moving the player, this second would cover about 6 units instead of
  // 3.
  EXPECT_NEAR(movement->GetTransform().Position().z - z0, 3.0f, 3.0f * kDt + 1e-4f);
  // 19 units from the origin take about 6.3 s in all, and 7.5 s have passed by the end of this
  // run.
  Walk(6.0f);
  EXPECT_EQ(callbacks, 1) << "only the walk that ran to its end calls back";
}

TEST_F(PlayerMovementTest, ASteepPathPitchesThePlayerUp) {
  movement->MoveTo(std::vector<engine::Vec3>{{0, 10, 3}}, nullptr, -1);
  Walk(1.0f);
  engine::Vec3 e = movement->GetTransform().EulerAngles();
  EXPECT_GT(e.x, 180.0f) << "a negative pitch (read as above 180) looks up";
}

}  // namespace
}  // namespace coldsnap::test
