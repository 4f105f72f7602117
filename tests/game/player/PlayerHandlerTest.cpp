/*
 * Exercises the player's switching between hands, its reach, death, placement and the way pointer
 * presses arrive at a hand. Stage tests build a level and drive it through the manager, while the
 * press tests move a scripted pointer and step frames, as input is handled during the frame.
 * Counters on the hands and subscribed events record what happened.
 */
#include <gtest/gtest.h>

#include "tests/game/player/PlayerHandlerFixture.hpp"

// The rig text names CountingHand by type, so the type must be registered for the rig to spawn. It
// is done in one source file because several tests include the fixture header.
ENGINE_REGISTER_BEHAVIOUR(coldsnap::test::CountingHand);

namespace coldsnap::test {
namespace {

class PlayerHandlerTest : public PlayerHandlerFixture, public ::testing::Test {};

TEST_F(PlayerHandlerTest, AnOrdinaryStageStartsWithTheIceHandAndTheFireHandComesWhenTheLevelIsFrozen) {
  int started = 0, stopped = 0;
  ice->OnInputStarted.Subscribe([&] { ++started; });
  ice->OnInputStopped.Subscribe([&] { ++stopped; });
  Build({{1}});
  manager->StartLevel();
  EXPECT_TRUE(ice->IsEnabled());
  EXPECT_FALSE(fire->IsEnabled());
  EXPECT_EQ(started, 1) << "enabling lights the glove although nobody touched the screen";
  EXPECT_TRUE(camera->IsActive());

  FreezeCurrentStage();  // the last fight stage: the end stage is next
  EXPECT_FALSE(ice->IsEnabled());
  EXPECT_EQ(stopped, 1);
  // Together with the next run this brackets the 0.33 s wait: still off after 0.32 s, on after
  // 0.37 s.
  LevelFixture::Run(0.32f, kDt);
  EXPECT_FALSE(fire->IsEnabled()) << "the fire hand waits 0.33 s after the freeze";
  LevelFixture::Run(0.05f, kDt);
  EXPECT_TRUE(fire->IsEnabled());
  EXPECT_FALSE(ice->IsEnabled());
}

TEST_F(PlayerHandlerTest, ReachIsTheFarthestEnemyForIceAndZeroWithoutEnemies) {
  Build({{1}, {0}});
  // Offsets of 3 and 4 give a distance of 5.
  hittables[0][0]->GetTransform().SetPosition({3, 0, 4});
  manager->StartLevel();
  EXPECT_FLOAT_EQ(reach->Distance(), 5.0f);
  EXPECT_FLOAT_EQ(ice->Distance(), 5.0f);
  player->Enable(HandType::Fire);  // no destroy manager bound: nothing frozen to reach
  EXPECT_FLOAT_EQ(reach->Distance(), 0.0f);
}

TEST_F(PlayerHandlerTest, SwitchHandOutsideTheTwoValuesChangesNothing) {
  player->SwitchHand(HandType::Ice);
  // 7 is no named hand, yet the cast is legal. Ice was switched on first, so a fallback to either
  // hand or to none would be noticed.
  player->SwitchHand(static_cast<HandType>(7));
  EXPECT_TRUE(ice->IsEnabled());
  EXPECT_FALSE(fire->IsEnabled());
}

TEST_F(PlayerHandlerTest, TwoAttacksInOneFrameKillOnceAndDeathWaitsWhileDisarmed) {
  Build({{1}, {1}});
  int deaths = 0;
  player->PlayerDead.Subscribe([&] { ++deaths; });
  manager->StartLevel();
  player->Die();
  player->Die();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player->IsDead());
  EXPECT_TRUE(log.Contains("Player has been dead."));

  // Without this the next Die() would be ignored because the player is already dead, and the check
  // would say nothing about walking between stages.
  player->Enable(HandType::Ice);  // re-armed
  player->OnStageCompleted(*manager->GetCurrentLevel()->GetCurrentStage());
  player->Die();  // walking between stages: no death
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(ice->IsEnabled());
}

TEST_F(PlayerHandlerTest, InitializeTakesTheFirstStartPoint) {
  Level& level = Build({{1}});
  StartStagePoint* start = level.GetCurrentStageStartPointPosition();
  ASSERT_NE(start, nullptr);
  // The point is moved after the level is built, so the player has to read its pose when
  // Initialize() is called.
  start->GetTransform().SetPositionAndRotation({1, 2, 3}, engine::Euler(0, 90, 0));
  player->Initialize();
  EXPECT_NEAR(glm::distance(player->GetTransform().Position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

// The press rule: a press that begins over a UI element is no press while it stays there.
TEST_F(PlayerHandlerTest, APressOverTheUiBeginsOnlyWhenTheFingerSlidesOff) {
  input->SetUiQuery([](engine::Vec2 p) { return p.x < 100; });  // a button along the left edge
  int started = 0, stopped = 0;
  // Enabled before subscribing, because enabling itself raises OnInputStarted and would be
  // counted.
  ice->Enable();
  ice->OnInputStarted.Subscribe([&] { ++started; });
  ice->OnInputStopped.Subscribe([&] { ++stopped; });

  pointer->PressAt({50, 400});
  Frame();
  pointer->MoveTo({60, 300});
  Frame();
  EXPECT_EQ(ice->downs, 0);
  EXPECT_EQ(ice->continues, 0);
  EXPECT_EQ(started, 0);

  pointer->MoveTo({270, 480});  // off the button, finger still down
  Frame();
  EXPECT_EQ(ice->downs, 1);
  EXPECT_EQ(ice->continues, 1) << "the press continues in the frame it began";
  EXPECT_EQ(started, 1);
  // The hand receives fractions of the screen: 270 of 540 and 480 of 960 are both 0.5.
  EXPECT_NEAR(ice->last.x, 0.5f, 1e-6f);
  EXPECT_NEAR(ice->last.y, 0.5f, 1e-6f);
  // The finger has not moved, but a held press still continues each frame.
  Frame();
  EXPECT_EQ(ice->continues, 2);

  pointer->Release();
  Frame();
  EXPECT_EQ(ice->ups, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(ice->IsInputDown());
}

TEST_F(PlayerHandlerTest, ADisabledHandIgnoresThePointerAndDisableEndsAPressWithoutUp) {
  pointer->PressAt({270, 480});
  Frame();
  EXPECT_EQ(fire->downs, 0);
  // The finger is already down when the hand is enabled, and the next frame counts that as a fresh
  // press.
  fire->Enable();
  Frame();
  EXPECT_EQ(fire->downs, 1);
  // Disabling before the release clears the press at once, so the later release brings no
  // OnInputUp.
  fire->Disable();
  pointer->Release();
  Frame();
  EXPECT_EQ(fire->ups, 0);
  EXPECT_FALSE(fire->IsInputDown());
}

}  // namespace
}  // namespace coldsnap::test
