#include <gtest/gtest.h>

#include "tests/game/player/PlayerHandlerFixture.hpp"

namespace coldsnap::test {
namespace {

// Signed pitch and yaw of the pivot, as the drag reads them.
engine::Vec2 PitchYaw(const engine::Transform& t) {
  engine::Vec3 e = t.LocalEulerAngles();
  if (e.x > 180) e.x -= 360;
  if (e.y > 180) e.y -= 360;
  return {e.x, e.y};
}

class PlayerCameraHandlerTest : public PlayerHandlerFixture, public ::testing::Test {
 protected:
  PlayerCameraHandlerTest() { camera->Enable(); }
  engine::Transform& Pivot() { return camera->GetTransform(); }
  // Presses at `from`, drags to `to` (fractions of the screen) and holds there for a frame.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    pointer->PressAt(At(from.x, from.y));
    Frame();
    pointer->MoveTo(At(to.x, to.y));
    Frame();
  }
};

TEST_F(PlayerCameraHandlerTest, AFullHeightDragPitchesByTheMultiplierBeforeClamping) {
  camera->xRotMinValue = -80;
  camera->xRotMaxValue = 80;
  Drag({0.5f, 0.0f}, {0.5f, 1.0f});  // up the whole screen: looks up
  EXPECT_NEAR(PitchYaw(Pivot()).x, -camera->GetSpeedX(), 1e-3f);
  pointer->MoveTo(At(0.5f, 0.0f));   // the finger back at its start: the pivot back at its pose
  Frame();
  EXPECT_NEAR(PitchYaw(Pivot()).x, 0.0f, 1e-3f);
}

TEST_F(PlayerCameraHandlerTest, ClampsHoldForDragsInEveryDirection) {
  struct Case {
    engine::Vec2 from, to;
    engine::Vec2 expected;  // pitch, yaw
  } cases[] = {
      {{0.5f, 0.0f}, {0.5f, 1.0f}, {-20, 0}},   // up: pitch min
      {{0.5f, 1.0f}, {0.5f, 0.0f}, {20, 0}},    // down: pitch max
      {{0.0f, 0.5f}, {1.0f, 0.5f}, {0, 30}},    // right: yaw limit
      {{1.0f, 0.5f}, {0.0f, 0.5f}, {0, -30}},   // left
      {{0.0f, 0.0f}, {1.0f, 1.0f}, {-20, 30}},  // diagonal
  };
  for (const Case& c : cases) {
    Pivot().SetLocalRotation(engine::kIdentity);
    Drag(c.from, c.to);
    const engine::Vec2 got = PitchYaw(Pivot());
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.to.x << "," << c.to.y;
    pointer->Release();
    Frame();
    EXPECT_FALSE(camera->IsMouseDown());
  }
}

TEST_F(PlayerCameraHandlerTest, AYawOf350CountsAsMinus10) {
  Pivot().SetLocalEulerAngles({0, 350, 0});
  Drag({0.5f, 0.5f}, {0.6f, 0.5f});  // a tenth of the width right: +9°
  EXPECT_NEAR(PitchYaw(Pivot()).y, -1.0f, 1e-3f) << "read as 350 it would clamp to the far limit, +30";
}

TEST_F(PlayerCameraHandlerTest, ANewDragContinuesFromThePivotsPose) {
  Drag({0.5f, 0.5f}, {0.6f, 0.5f});
  pointer->Release();
  Frame();
  Drag({0.2f, 0.5f}, {0.3f, 0.5f});
  EXPECT_NEAR(PitchYaw(Pivot()).y, 18.0f, 1e-3f);
}

TEST_F(PlayerCameraHandlerTest, NoDragWhileThePressStaysOverTheUiNorWhileDisabled) {
  input->SetUiQuery([](engine::Vec2 p) { return p.y > 800; });  // a bar along the top
  Drag({0.5f, 0.95f}, {0.9f, 0.9f});
  EXPECT_FALSE(camera->IsMouseDown());
  EXPECT_NEAR(PitchYaw(Pivot()).y, 0.0f, 1e-4f);
  pointer->MoveTo(At(0.5f, 0.5f));  // slides off: the drag begins here
  Frame();
  EXPECT_TRUE(camera->IsMouseDown());
  EXPECT_NEAR(PitchYaw(Pivot()).y, 0.0f, 1e-4f);
  pointer->MoveTo(At(0.6f, 0.5f));
  Frame();
  EXPECT_NEAR(PitchYaw(Pivot()).y, 9.0f, 1e-3f);
  pointer->Release();
  Frame();

  camera->Disable();
  Pivot().SetLocalRotation(engine::kIdentity);
  Drag({0.5f, 0.5f}, {1.0f, 0.5f});
  EXPECT_NEAR(PitchYaw(Pivot()).y, 0.0f, 1e-4f);
}

TEST_F(PlayerCameraHandlerTest, DeathRollsTheViewAndDropsItSideways) {
  player->Enable(HandType::Ice);
  const engine::Vec3 before = Pivot().LocalPosition();
  player->Die();
  LevelFixture::Run(1.0f, kDt);
  EXPECT_NEAR(Pivot().LocalEulerAngles().z, 320.0f, 1e-2f);
  EXPECT_NEAR(Pivot().LocalPosition().x, before.x + 2.45f, 1e-4f);
  EXPECT_NEAR(Pivot().LocalPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(Pivot().LocalPosition().z, before.z, 1e-4f);
}

TEST_F(PlayerCameraHandlerTest, LookPlayerTurnsThePlayerAndLookToPointTheCameraHorizontally) {
  bool turned = false;
  camera->LookPlayer({0, 90, 0}, [&] { turned = true; });
  LevelFixture::Run(0.35f, kDt);
  EXPECT_TRUE(turned);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 1e-2f);
}

}  // namespace
}  // namespace coldsnap::test
