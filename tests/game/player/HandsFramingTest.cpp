#include <gtest/gtest.h>

#include "engine/assets/Template.hpp"
#include "engine/render/Camera.hpp"
#include "tests/game/player/attack/HandsFixture.hpp"

namespace coldsnap::test {
namespace {

struct ScreenCase {
  int width, height;
};

class HandsFramingTest : public ::testing::TestWithParam<ScreenCase> {};

// Where the player rig's two hand pivots (the raised hands) fall on the screen, viewport x.
std::pair<float, float> PivotsOnScreen(int width, int height) {
  HandsFixture f;
  auto rig = f.assets.LoadTemplate("Player/Player");
  EXPECT_TRUE(rig);
  if (!rig) return {0, 0};
  engine::GameObject& player = (*rig)->Spawn(f.Scene());
  auto* camera = player.GetComponentInChildren<engine::Camera>();
  engine::Transform* ice = player.GetTransform().Find("HandsRig/IcePivot");
  engine::Transform* fire = player.GetTransform().Find("HandsRig/FirePivot");
  EXPECT_TRUE(camera && ice && fire);
  if (!camera || !ice || !fire) return {0, 0};
  camera->SetPixelSizeOverride(width, height);
  f.Frame();
  return {camera->WorldToViewportPoint(ice->Position()).x, camera->WorldToViewportPoint(fire->Position()).x};
}

// The hands are placed for a portrait phone; a wider window spreads them so they keep their place
// on the screen (at the sides, clear of the middle), a taller phone keeps the authored place.
TEST_P(HandsFramingTest, TheHandsKeepTheirPlaceAtTheSidesOfTheScreen) {
  const auto [portraitIce, portraitFire] = PivotsOnScreen(540, 960);
  EXPECT_LT(portraitIce, 0.3f);
  EXPECT_GT(portraitFire, 0.7f);
  const auto [ice, fire] = PivotsOnScreen(GetParam().width, GetParam().height);
  const bool tallerThanReference = GetParam().width * 16 < GetParam().height * 9;
  if (tallerThanReference) {
    EXPECT_LT(ice, portraitIce) << "the same offset reaches further out on a narrower screen";
    EXPECT_GT(fire, portraitFire);
  } else {
    EXPECT_NEAR(ice, portraitIce, 0.01f);
    EXPECT_NEAR(fire, portraitFire, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HandsFramingTest,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1280, 720}, ScreenCase{1920, 1080},
                                           ScreenCase{960, 960}, ScreenCase{1080, 2400}));

}  // namespace
}  // namespace coldsnap::test
