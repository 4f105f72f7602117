/*
 * Measures the helicopter's hover, its departure and the full exit sequence against the clock. The
 * fixture spawns a small exit next to the player rig, injects it and runs one frame, so each test
 * begins with the hover already under way. Steps are 1/64 s, and the time-dependent tolerances are
 * written as the distance or time covered in two such steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/levels/HeliStage.hpp"
#include "tests/game/player/PlayerHandlerFixture.hpp"

namespace coldsnap::test {
namespace {

// The ladder hangs 4 below the helicopter's 6, so it sits at y = 2, level with MovePoint and one
// unit beyond it in z.
constexpr const char* kHeliExit = R"({
  "name": "HeliExit",
  "behaviours": [ { "type": "HeliStage", "fields": {
    "_helicopter": "Helicopter", "_movePoint": "MovePoint", "_startStagePoint": "Start",
    "_endStagePoint": "End", "_playerLookPoint": "LookPoint", "_stickLadder": "Helicopter/Ladder" } } ],
  "children": [
    { "name": "Start", "transform": { "position": [0, 0, 3] }, "behaviours": [ { "type": "StartStagePoint" } ] },
    { "name": "End", "transform": { "position": [0, 0, 6] }, "behaviours": [ { "type": "EndStagePoint" } ] },
    { "name": "MovePoint", "transform": { "position": [0, 2, 8] } },
    { "name": "LookPoint", "transform": { "position": [10, 0, 8] } },
    { "name": "Helicopter", "transform": { "position": [0, 6, 9] },
      "children": [ { "name": "Ladder", "transform": { "position": [0, -4, 0] } } ] } ]
})";

// The player fixture is the first base, so the player is bound in the container before the
// constructor injects the exit.
class HeliStageTest : public PlayerHandlerFixture, public ::testing::Test {
 protected:
  HeliStageTest() {
    auto t = assets.ParseTemplate("HeliExit", kHeliExit);
    if (!t) ADD_FAILURE() << t.Error();
    exitTemplate = std::move(*t);
    heli = exitTemplate->Spawn(Scene()).GetComponent<HeliStage>();
    run.InjectOne(*heli);
    Frame();  // starts: the hover begins
  }
  engine::Transform& Helicopter() { return *heli->Helicopter(); }

  std::unique_ptr<engine::Template> exitTemplate;
  HeliStage* heli = nullptr;
};

TEST_F(HeliStageTest, TheHelicopterHasFlownThreeUnitsAlongMinusZOneSecondAfterLeaving) {
  // The qualified name is needed: testing::Test has a Run of its own, and the plain name would be
  // ambiguous.
  LevelFixture::Run(0.25f, kDt);  // somewhere in the hover
  const engine::Vec3 before = Helicopter().Position();
  heli->LeaveFromStage();
  heli->LeaveFromStage();  // a second call does not fly it twice as fast
  LevelFixture::Run(1.0f, kDt);
  const engine::Vec3 moved = Helicopter().Position() - before;
  // The tolerance is about 0.094. If the second call added its own flight, the result would be
  // near -6.
  EXPECT_NEAR(moved.z, -3.0f, 2 * 3.0f * kDt) << "within the frame the departure began in";
  EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
  EXPECT_LT(std::abs(moved.y), 0.31f) << "only the hover moves it up and down";
}

TEST_F(HeliStageTest, TheHoverRisesPointThreeAndComesBack) {
  // Taken one frame into the hover, so the later readings may be off by a little travel; 0.3 * 2 /
  // 64 is about 0.009.
  const float y0 = Helicopter().LocalPosition().y;
  LevelFixture::Run(1.0f, kDt);
  EXPECT_NEAR(Helicopter().LocalPosition().y, y0 + 0.3f, 0.3f * 2 * kDt);
  LevelFixture::Run(1.0f, kDt);
  EXPECT_NEAR(Helicopter().LocalPosition().y, y0, 0.3f * 2 * kDt);
}

TEST_F(HeliStageTest, TheExitWalksFasterClimbsRidesTheLadderAndCompletesWhileFlying) {
  const float speed = movement->GetMovementSpeed();
  int completions = 0;
  float completedAt = -1, leftAt = -1;
  float clock = 0;
  // The callback reads the clock inside Frame(), before that frame's time is added, while leftAt
  // is read after it. The two can therefore differ by one extra frame, which the 2 * kDt tolerance
  // on the 0.3 s gap absorbs.
  heli->MoveToHelicopter([&] {
    ++completions;
    completedAt = clock;
  });
  LevelFixture::Run(1.4f, kDt);
  clock = 1.4f;
  EXPECT_FLOAT_EQ(movement->GetMovementSpeed(), speed) << "the walk waits 1.5 s";
  EXPECT_NEAR(glm::length(player->GetTransform().Position()), 0.0f, 1e-5f);
  for (int i = 0; i < 64 * 12 && completions == 0; ++i) {
    Frame();
    clock += kDt;
    if (leftAt < 0 && heli->IsLeaving()) leftAt = clock;
  }
  EXPECT_FLOAT_EQ(movement->GetMovementSpeed(), speed * 1.55f);
  ASSERT_EQ(completions, 1);
  EXPECT_NEAR(completedAt - leftAt, 0.3f, 2 * kDt);
  EXPECT_EQ(player->GetTransform().Parent(), Helicopter().Find("Ladder"));
  EXPECT_TRUE(fireAnimator->GetTrigger(PlayerMovement::JUMP)) << "climbing the last stretch";
  EXPECT_FALSE(iceAnimator->GetTrigger(PlayerMovement::IDLE));

  // The player hangs on as the helicopter flies off.
  const engine::Vec3 p0 = player->GetTransform().Position();
  LevelFixture::Run(1.0f, kDt);
  // At 3 units per second the ladder carries the player about 3 back, so 2.5 leaves room for the
  // moment of boarding.
  EXPECT_LT(player->GetTransform().Position().z, p0.z - 2.5f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace coldsnap::test
