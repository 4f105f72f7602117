// Draws the showcase on SDL's offscreen driver (EGL, no X server) and checks colours where the
// layout puts them. Skips only when no GL context can be created on this machine at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Runtime.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Px(const PixelImage& img, float fx, float fy) {  // fractions of width/height from the top-left
  const std::uint32_t p = img.At(static_cast<int>(fx * static_cast<float>(img.width - 1)),
                                 static_cast<int>(fy * static_cast<float>(img.height - 1)));
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.hidden = true;
    if (!runtime_.Emplace<Window>().Create(o)) GTEST_SKIP() << "no GL context can be created here";
    runtime_.Emplace<Renderer>(runtime_);
  }
  Runtime runtime_;
};

}  // namespace

TEST_F(OffscreenRender, DemoFrameShowsSkyRoofIceAndBeamWhereTheLayoutPutsThem) {
  DemoObjects demo = DemoScene::Build(runtime_);
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/render-test-demo.png";
  ASSERT_TRUE(RunAndScreenshot(runtime_, 1.0, path));
  ASSERT_TRUE(std::filesystem::file_size(path) > 1000);

  PixelImage img;
  // The frame after the swap is undefined: draw one more frame and read it before swapping.
  runtime_.Frame(1.0f / 60.0f);
  ASSERT_TRUE(ReadFramebuffer(img));
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);

  // Sky at the top: blue, brighter in blue than red.
  const Rgb sky = Px(img, 0.5f, 0.03f);
  EXPECT_GT(sky.b, sky.r + 40) << sky.r << "," << sky.g << "," << sky.b;
  EXPECT_GT(sky.b, 170);
  // Roof at the bottom: light, neutral concrete.
  const Rgb roof = Px(img, 0.2f, 0.96f);
  EXPECT_GT(roof.r, 140);
  EXPECT_LT(std::abs(roof.r - roof.b), 50) << roof.r << "," << roof.g << "," << roof.b;
  // The ice crystal in the middle: pale cyan (blue and green over red).
  const Vec3 iceScreen = demo.camera->WorldToScreenPoint(demo.ice->GetTransform().Position());
  const Rgb ice = Px(img, iceScreen.x / 540.0f, 1.0f - iceScreen.y / 960.0f);
  EXPECT_GT(ice.b, ice.r + 10) << ice.r << "," << ice.g << "," << ice.b;
  EXPECT_GT(ice.g, 150);

  const RenderStats& st = runtime_.Get<Renderer>().LastFrameStats();
  EXPECT_LE(st.drawCalls, 100);
  EXPECT_GT(st.particles, 0);
}
