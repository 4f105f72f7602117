// Being reached by an enemy, as a player who taps to start and then does nothing: the blow shows
// as a hit (the whole screen flashes red and the view jolts, for about half a second) before the
// fail panel comes in over it. Headless at a fixed frame time, and rendered with a picture of the
// flash: "shots/hit-flash.png" in the build directory.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/ui/Image.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/ui/hud/HitFlash.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "tests/game/ui/ViewProbe.hpp"
#include "tests/support/RenderedGame.hpp"

namespace coldsnap::test {
namespace {

// Level 1 from a tap, then idle until the first enemy strikes; over the headless game or the
// rendered one (RenderedGameTest).
template <class Game> class Struck : public Game {
 protected:
  void PlayUntilStruck() {
    this->Boot(0);
    this->TapAt({270, 480});
    player = this->template Resolve<PlayerHandler>();
    ASSERT_NE(player, nullptr);
    this->RunUntil([&] { return player->IsDead(); }, 30);
    ASSERT_TRUE(player->IsDead()) << "the idle player was reached";
    flash = this->runtime->ActiveScene().template FindFirst<HitFlash>(true);
    fail = this->template View<LevelFailPanel>();
    PlayerCameraHandler* aim = this->template Resolve<PlayerCameraHandler>();
    camera = aim ? aim->ViewCamera() : nullptr;
    ASSERT_TRUE(flash && fail && camera);
  }
  float OverlayAlpha() {
    engine::Image* overlay = ViewProbe::Overlay(*fail);
    return overlay && overlay->GetGameObject().ActiveInHierarchy() ? overlay->GetColor().a : 0.0f;
  }

  PlayerHandler* player = nullptr;
  HitFlash* flash = nullptr;
  LevelFailPanel* fail = nullptr;
  engine::Camera* camera = nullptr;
};

class HitFeedback : public Struck<GameUiTest> {};

TEST_F(HitFeedback, TheBlowFlashesRedAndShakesTheViewForHalfASecondBeforeTheFailPanel) {
  PlayUntilStruck();
  // The frame of the blow: full red; the panel is open but has not come in yet.
  EXPECT_GT(flash->Alpha(), 0.5f);
  EXPECT_TRUE(Shown(fail));
  const engine::Vec3 rest(0);  // the camera sits at its rig's origin
  float farthest = 0, lowestFlash = 1, panelWhileHit = 0;
  for (int i = 0; i < 24; ++i) {  // 0.4 s
    runtime->Frame(kFrame);
    farthest = std::max(farthest, glm::length(camera->GetTransform().LocalPosition() - rest));
    lowestFlash = std::min(lowestFlash, flash->Alpha());
    panelWhileHit = std::max(panelWhileHit, OverlayAlpha());
  }
  EXPECT_GT(farthest, 0.02f) << "the view jolts";
  EXPECT_GT(lowestFlash, 0.15f) << "red all through the first 0.4 s";
  EXPECT_LT(panelWhileHit, 0.05f) << "the fail panel waits for the hit";
  EXPECT_LT(ViewProbe::Heading(*fail)->GetTransform().LocalScale().x, 0.01f);
  Run(0.15f);
  EXPECT_EQ(flash->Alpha(), 0.0f) << "gone after half a second";
  EXPECT_EQ(camera->GetTransform().LocalPosition(), rest) << "the view back at rest";
  Run(0.7f);
  EXPECT_GT(OverlayAlpha(), 0.9f) << "then the panel is in";
  EXPECT_NEAR(ViewProbe::Heading(*fail)->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

class HitFeedbackScreenshot : public Struck<RenderedGameTest> {};

TEST_F(HitFeedbackScreenshot, TheRedFlashOverTheEnemyThatStruck) {
  PlayUntilStruck();
  if (HasFatalFailure()) return;
  auto* renderer = runtime->Find<engine::Renderer>();
  ASSERT_TRUE(renderer && renderer->HasContext()) << "the engine window could not open";
  const std::string dir = std::string(COLDSNAP_BUILD_DIR) + "/shots";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/hit-flash.png";
  // A tenth of a second into the hit.
  ASSERT_TRUE(engine::RunAndScreenshot(*runtime, runtime->GetTime().UnscaledTime() + 0.1, path));
  const engine::PixelImage shot = LoadShot(path);
  EXPECT_TRUE(LooksRendered(shot));
  auto reddish = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; };
  // Red over the sky and the roof alike, the scene still seen through it (not a flat fill).
  EXPECT_GT(ShareIn(shot, {0.0f, 0.0f, 1.0f, 0.25f}, reddish), 0.8) << "the sky";
  EXPECT_GT(ShareIn(shot, {0.0f, 0.75f, 1.0f, 1.0f}, reddish), 0.5) << "the roof";
  EXPECT_FALSE(ShareIn(shot, {}, [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; }) > 0.95) << "see-through";
}

}  // namespace
}  // namespace coldsnap::test
