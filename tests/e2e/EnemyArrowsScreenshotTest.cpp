// The screen-edge arrows as drawn, on SDL's offscreen driver: ground enemies from their template
// stand off screen, the gameplay interface is built as in the game and shown, and the frame is read
// back to find the arrows' pixels at the screen edge. Writes <build>/shots/enemy-arrows-*.png for
// looking at; skips only where no GL context can be created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/enemies/DestroyEnemyIndicatorManager.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/FreezeEnemyIndicatorManager.hpp"
#include "game/ui/GameUiLayout.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/GameBoot.hpp"
#include "game/levels/Level.hpp"
#include "tests/e2e/EnemyScene.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

struct Rgb {
  int r, g, b;
};
Rgb ColorAt(const engine::PixelImage& img, int x, int y) {
  const std::uint32_t c = img.At(x, y);
  return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff)};
}
// The freeze arrow's cyan (0x4cc9f0) and its dark ink outline. No colour of the sky's gradient
// has green more than 80 above red.
bool Cyan(Rgb c) { return c.g - c.r >= 100 && c.b >= 200; }
bool Ink(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 90; }
// The destroy arrow's orange (0xff7b25).
bool Orange(Rgb c) { return c.r >= 200 && c.r - c.b >= 150 && c.g >= 80 && c.g <= 170; }

struct Census {
  int cyan = 0, ink = 0, orange = 0;
};
// Pixels in a box of the frame, x and y counted from the top-left.
Census Count(const engine::PixelImage& img, int x0, int y0, int x1, int y1) {
  Census n;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const Rgb c = ColorAt(img, x, y);
      n.cyan += Cyan(c);
      n.ink += Ink(c);
      n.orange += Orange(c);
    }
  return n;
}

class EnemyArrowsScreenshot : public ::testing::Test {
 protected:
  // A window of `w`×`h` pixels, a camera at eye height looking along +Z at the horizon, and the
  // gameplay interface built on its canvas with the freeze arrows handed to the manager.
  bool Open(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    width = w;
    height = h;
    engine::WindowOptions o;
    o.hidden = true;
    o.width = w;
    o.height = h;
    if (!s.rt.Emplace<engine::Window>().Create(o)) return false;
    s.rt.Emplace<engine::Renderer>(s.rt);
    auto& input = s.rt.Emplace<engine::Input>(s.rt);
    input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2(w, h)));
    s.rt.Emplace<engine::UiSystem>(s.rt);
    auto& rs = s.rt.Emplace<engine::RenderSettings>();
    rs.skybox = engine::RenderSettings::MakeSkyMaterial(engine::Color::FromHex(0x3F8FD8), engine::Color::FromHex(0xD6EAF6),
                                                        engine::Color::FromHex(0xC9DAE6));

    auto& cam = s.Scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 1.6f, 0});
    cam.AddComponent<engine::Camera>().SetFieldOfView(60);

    auto& indicators = s.Scene().CreateObject("EnemyIndicators");
    manager = &indicators.AddComponent<FreezeEnemyIndicatorManager>();
    destroyList = std::make_unique<DestroyEnemyManager>(s.events, *s.levelManager);
    destroyArrows = &indicators.AddComponent<DestroyEnemyIndicatorManager>();
    s.Bind(*destroyList);
    s.Inject(indicators);
    engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(s.Scene(), "UI");
    UiManager& registry = canvas.GetGameObject().AddComponent<UiManager>();
    GameUiLayout::Build(canvas, registry);
    registry.ShowView<GameplayPanel>();
    return manager->_indicatorFactory != nullptr;
  }

  // The level's first stage with ground enemies at `places` (important for it, as authored),
  // started as the level flow starts it: the freeze arrows are made then.
  std::vector<EnemyHandler*> Enemies(const std::vector<engine::Vec3>& places) {
    auto enemies = s.StartLevelWith(places, "Enemies/Enemy");
    EXPECT_EQ(manager->AllIndicators().size(), places.size()) << "one arrow per enemy";
    return enemies;
  }

  // Renders a few frames and reads the last one back, writing it to build/shots/<name>.png.
  engine::PixelImage Shot(const std::string& name) {
    auto& window = *s.rt.Find<engine::Window>();
    for (int i = 0; i < 5; ++i) {
      window.PumpEvents();
      s.rt.Frame(1.0f / 60.0f);
      if (i < 4) window.Swap();
    }
    engine::PixelImage img;
    EXPECT_TRUE(engine::ReadFramebuffer(img));
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(engine::EncodePng(img, png));
    const std::filesystem::path dir = std::filesystem::path(COLDSNAP_BUILD_DIR) / "shots";
    std::filesystem::create_directories(dir);
    std::ofstream((dir / (name + ".png")).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    window.Swap();
    return img;
  }

  // Where an arrow is on screen, in pixels from the top-left: the centre of its rectangle.
  engine::Vec2 OnScreen(const engine::GameObject& arrow) const {
    const auto corners = arrow.GetComponent<engine::RectTransform>()->ScreenCorners();
    const engine::Vec2 c = (corners[0] + corners[2]) * 0.5f;
    return {c.x, static_cast<float>(height) - c.y};
  }
  engine::GameObject& ArrowOf(const EnemyHandler& e) const {
    for (const auto& [enemy, arrow] : manager->AllIndicators())
      if (enemy.Get() == &e) return *arrow;
    ADD_FAILURE() << "no arrow for " << e.Name();
    return *manager->AllIndicators().front().second;
  }

  EnemyScene s;
  FreezeEnemyIndicatorManager* manager = nullptr;
  std::unique_ptr<DestroyEnemyManager> destroyList;
  DestroyEnemyIndicatorManager* destroyArrows = nullptr;
  int width = 0, height = 0;
};

// Portrait phone: an enemy far off to the right gets a cyan chevron at the right edge, level with
// the horizon; an enemy straight behind the camera gets one at a side edge, not in the middle.
TEST_F(EnemyArrowsScreenshot, OffScreenEnemiesShowChevronsAtTheEdgeOfAPortraitScreen) {
  if (!Open(540, 960)) COLDSNAP_NEED_GL("no GL context can be created here");
  auto enemies = Enemies({{40, 0, 6}, {0.3f, 0, -8}});
  const engine::PixelImage img = Shot("enemy-arrows-portrait");

  const engine::Vec2 right = OnScreen(ArrowOf(*enemies[0]));
  EXPECT_GT(right.x, width - 45.0f) << "the right edge";
  EXPECT_NEAR(right.y, height * 0.5f, 60.0f) << "level with the enemy, near the horizon";
  const Census atRight = Count(img, width - 45, static_cast<int>(right.y) - 40, width, static_cast<int>(right.y) + 40);
  EXPECT_GT(atRight.cyan, 150) << "the chevron's fill is drawn at the right edge";
  EXPECT_GT(atRight.ink, 60) << "with its dark outline";

  const engine::Vec2 behind = OnScreen(ArrowOf(*enemies[1]));
  EXPECT_TRUE(behind.x < 45.0f || behind.x > width - 45.0f) << "a side edge, at x " << behind.x;
  const int bx = behind.x < width * 0.5f ? 0 : width - 45;
  EXPECT_GT(Count(img, bx, static_cast<int>(behind.y) - 40, bx + 45, static_cast<int>(behind.y) + 40).cyan, 150);
  // Both are a whole arrow in from the edge, the one behind too (not cut in half by the edge).
  const float half = 110 * 0.5f * 0.5f;  // half the arrow's 110 units, at 0.5 pixels per unit
  for (const engine::Vec2 at : {right, behind}) EXPECT_NEAR(std::min(at.x, width - at.x), half, 1.0f);

  // Nothing cyan in the middle band of the screen: no arrow for what is not there.
  EXPECT_EQ(Count(img, 120, 100, width - 120, height - 100).cyan, 0);
}

// A landscape window: the canvas is wider than the 1080-unit reference, and the arrow still sits on
// the real right edge rather than where a 1080-wide canvas would put it (a third of the way in).
TEST_F(EnemyArrowsScreenshot, TheArrowSitsOnTheRealEdgeOfALandscapeScreen) {
  if (!Open(960, 540)) COLDSNAP_NEED_GL("no GL context can be created here");
  auto enemies = Enemies({{40, 0, 6}});
  const engine::PixelImage img = Shot("enemy-arrows-landscape");
  const engine::Vec2 right = OnScreen(ArrowOf(*enemies[0]));
  EXPECT_GT(right.x, width - 25.0f) << "the right edge";
  EXPECT_NEAR(right.y, height * 0.5f, 40.0f);
  EXPECT_GT(Count(img, width - 30, static_cast<int>(right.y) - 20, width, static_cast<int>(right.y) + 20).cyan, 40);
  EXPECT_EQ(Count(img, 100, 50, width - 100, height - 50).cyan, 0) << "nothing drawn inside the screen";
}

// The destroy phase: the enemy off to the left is frozen solid, which clears the only stage and ends
// the freeze phase; its cyan arrow goes and an orange one for the statue takes its place.
TEST_F(EnemyArrowsScreenshot, AStatueOffScreenGetsAnOrangeArrowInTheDestroyPhase) {
  if (!Open(540, 960)) COLDSNAP_NEED_GL("no GL context can be created here");
  ASSERT_TRUE(destroyArrows->_indicatorFactory);
  auto enemies = Enemies({{-40, 0, 6}});
  enemies[0]->FreezeAllImmediately();
  for (int i = 0; i < 60; ++i) s.Frame();  // the stage is put away and the destroy phase opens
  EXPECT_TRUE(manager->AllIndicators().empty()) << "the freeze arrow went with the freeze";
  ASSERT_EQ(destroyArrows->AllIndicators().size(), 1u);
  const engine::PixelImage img = Shot("enemy-arrows-destroy-phase");
  const engine::GameObject& arrow = *destroyArrows->AllIndicators()[0].second;
  const engine::Vec2 left = OnScreen(arrow);
  EXPECT_LT(left.x, 45.0f) << "the left edge";
  const Census atLeft = Count(img, 0, static_cast<int>(left.y) - 40, 45, static_cast<int>(left.y) + 40);
  EXPECT_GT(atLeft.orange, 150) << "an orange chevron at the left edge";
  EXPECT_EQ(atLeft.cyan, 0) << "and no cyan one";
}

// The whole game on a window: the level started with a tap, a ground enemy from its template put
// into the running stage far to the right of the view (the levels' own placeholders are no
// `EnemyBase`, so they get no arrows), and its arrow found in the frame at the right edge.
class EnemyArrowsInGame : public GameUiTest {
 protected:
  bool BootRendered(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    runtime = std::make_unique<engine::Runtime>();
    auto& app = runtime->Emplace<engine::Application>(*runtime, true, dir.Path());
    runtime->Emplace<engine::Preferences>(app.PreferencesPath()).SetInt("_levelIndex", 0);
    engine::WindowOptions o;
    o.hidden = true;
    o.width = w;
    o.height = h;
    if (!runtime->Emplace<engine::Window>().Create(o)) return false;
    runtime->Emplace<engine::Renderer>(*runtime);
    auto& input = runtime->Emplace<engine::Input>(*runtime);
    pointer = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2(w, h)));
    runtime->SceneChangedHooks().push_back([this](engine::Scene& scene) {
      if (scene.Name() == "Game_Wexa") ++gameplayLoads;
    });
    EXPECT_TRUE(GameBoot::Start(*runtime, engine::AppOptions{}));
    RunUntil([&] { return gameplayLoads >= 1; }, 4);
    Run(0.1f);
    return true;
  }
};

TEST_F(EnemyArrowsInGame, AGroundEnemyOffToTheRightOfTheViewHasItsArrowDrawn) {
  if (!BootRendered(540, 960)) COLDSNAP_NEED_GL("no GL context can be created here");
  Tap(ViewProbe::TapTarget(*View<MainMenuPanel_B>()));
  Run(0.2f);
  Level* level = Resolve<LevelManager>()->GetCurrentLevel();
  ASSERT_NE(level, nullptr);
  Stage* stage = level->GetCurrentStage();
  ASSERT_NE(stage, nullptr);
  const engine::Camera* camera = engine::Camera::Main(*runtime);
  ASSERT_NE(camera, nullptr);
  const engine::Transform& view = camera->GetTransform();
  engine::Vec3 side = view.Right() * 40.0f + view.Forward() * 6.0f;
  side.y = 0;
  auto tmpl = runtime->Find<engine::Assets>()->LoadTemplate("Enemies/Enemy");
  ASSERT_TRUE(tmpl);
  engine::GameObject& copy = (*tmpl)->Spawn(runtime->ActiveScene(), view.Position() + side, engine::kIdentity,
                                            &stage->GetTransform());
  auto* enemy = copy.GetComponent<EnemyHandler>();
  ASSERT_NE(enemy, nullptr);
  enemy->_isImportantForStage = true;
  stage->GetNormalEnemies().emplace_back(enemy);
  Resolve<GameEvents>()->OnStageStarted.Invoke(*stage);  // the arrows are made at stage start

  auto& window = *runtime->Find<engine::Window>();
  for (int i = 0; i < 4; ++i) {
    window.PumpEvents();
    runtime->Frame(kFrame);
    window.Swap();
  }
  runtime->Frame(kFrame);
  engine::PixelImage img;
  ASSERT_TRUE(engine::ReadFramebuffer(img));
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(engine::EncodePng(img, png));
  const std::filesystem::path dir = std::filesystem::path(COLDSNAP_BUILD_DIR) / "shots";
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "enemy-arrows-in-game.png").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  window.Swap();
  EXPECT_GT(Count(img, 540 - 45, 0, 540, 960).cyan, 150) << "a cyan chevron somewhere along the right edge";
}

}  // namespace
}  // namespace coldsnap::test
