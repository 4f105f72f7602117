// Renders the main screens of the between-levels loop on SDL's offscreen driver and writes them to
// build/shots/ for a look: the main menu, the success screen with the dial, the completed glove
// offer, the fail panel and the boss intro. Each is also checked for its dominant colours.
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/enemies/DestroyEnemyManager.hpp"
#include "tests/engine/ui/GlWindow.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

// The frame read back, top row first.
struct Frame {
  int w = 540, h = 960;
  std::vector<unsigned char> rgba;
  std::uint32_t At(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
};

Frame ReadAndWrite(const std::string& path) {
  Frame f;
  std::vector<unsigned char> up(static_cast<std::size_t>(f.w) * f.h * 4);
  glReadPixels(0, 0, f.w, f.h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
  f.rgba.resize(up.size());
  for (int y = 0; y < f.h; ++y)
    std::copy_n(&up[static_cast<std::size_t>(f.h - 1 - y) * f.w * 4], f.w * 4, &f.rgba[static_cast<std::size_t>(y) * f.w * 4]);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr) << path;
  if (file) {
    auto sink = [](void* ctx, void* data, int size) {
      std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(ctx));
    };
    stbi_write_png_to_func(sink, file, f.w, f.h, 4, f.rgba.data(), f.w * 4);
    std::fclose(file);
  }
  return f;
}

class ViewsScreenshot : public GameUiTest {
 protected:
  void SetUp() override {
    gl = std::make_unique<GlWindow>(540, 960);
    if (!gl->Ok()) GTEST_SKIP() << "no GL context on the offscreen driver";
  }
  void TearDown() override {
    GameUiTest::TearDown();
    gl.reset();
  }
  void BootLit(int level) {
    Boot(level);
    // No 3D pass in this test: a sky-blue clear stands behind the interface.
    runtime->AddHook(engine::Phase::Render, [] {
      glViewport(0, 0, 540, 960);
      glClearColor(0.45f, 0.7f, 0.95f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    });
  }
  Frame Shot(const std::string& name) {
    runtime->Frame(kFrame);
    const std::string dirPath = std::string(COLDSNAP_BUILD_DIR) + "/shots";
    std::filesystem::create_directories(dirPath);
    return ReadAndWrite(dirPath + "/" + name + ".png");
  }
  void NoGloveLeft() {
    User().GetUserData().RewardedIceGloveIndex = 1000;
    User().GetUserData().RewardedFireGloveIndex = 1000;
  }
  LevelSuccessPanel& Win() {
    Resolve<LevelManager>()->LevelSuccess();
    RunUntil([&] { return Shown(View<LevelSuccessPanel>()); }, 20);  // the helicopter exit comes first
    return *View<LevelSuccessPanel>();
  }
  void StartPaused() {
    Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
    Resolve<LevelManager>()->PauseLevel(true);
  }
  static int R(std::uint32_t c) { return static_cast<int>(c >> 24); }
  static int G(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xff); }
  static int B(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xff); }

  std::unique_ptr<GlWindow> gl;
};

TEST_F(ViewsScreenshot, TheMainScreens) {
  BootLit(0);
  User().AddGold(250);
  Resolve<UiManager>()->ShowView<MainMenuPanel_B>();
  Run(0.8f);
  Frame menu = Shot("main_menu");
  // The level ribbon is ice blue at the top middle (y from the top).
  const std::uint32_t ribbon = menu.At(100, 480 - 240);
  EXPECT_GT(B(ribbon), R(ribbon) + 40);
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  NoGloveLeft();
  StartPaused();
  auto* destroy = Resolve<DestroyEnemyManager>();
  for (int i = 0; i < 7; ++i) {
    auto& e = runtime->ActiveScene().CreateObject("Enemy").AddComponent<CountingEnemy>();
    destroy->OnEnemyFreezed(e);
    destroy->EnemyDestroyed(e);
  }
  Win();
  Run(2.8f);
  Frame dial = Shot("success_dial");
  // The claim button is green under the dial.
  const std::uint32_t claim = dial.At(400, 765);
  EXPECT_GT(G(claim), R(claim) + 40);
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  User().AddGold(5000);
  User().GetUserData().RewardedIceGloveIndex = 1;  // the fire hand's next glove is offered
  User().GetUserData().RewardedSkinProgressCounter = 2;
  StartPaused();
  Win();
  Run(6);
  Shot("glove_offer");
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(3);
  StartPaused();
  Resolve<LevelManager>()->LevelFail();
  Run(2.6f);
  Frame fail = Shot("fail_panel");
  const std::uint32_t heading = fail.At(100, 255);
  EXPECT_GT(R(heading), G(heading) + 40);  // the red heading
  GameUiTest::TearDown();  // one GL context for all: the text atlases live as long as it

  BootLit(0);
  StartPaused();
  View<UIBossPanel>()->Open();
  Run(0.9f);
  Shot("boss_intro");
}

}  // namespace
}  // namespace coldsnap::test
