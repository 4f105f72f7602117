/*
 * Boots the game inside the benchmark process and steps it by a fixed 1/60 s per call. The
 * constructor puts the services into the runtime before it starts the game, and callers check ok
 * before they run frames. Frame drives everything after that, while the level lookups go through
 * the game's main container.
 */
#include "bench/BenchGame.hpp"

#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/levels/LevelManager.hpp"

namespace bench {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

BenchGame::BenchGame(int levelIndex, bool autoplay, bool headless) {
  // Two rasteriser threads are forced, whereas the two SDL drivers are only defaults that a value
  // already in the environment overrides. They must be set before the window is created.
  setenv("LP_NUM_THREADS", "2", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string dir = std::filesystem::temp_directory_path().string() + "/coldsnap_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto& app = rt.Emplace<engine::Application>(rt, true, dir);
  // The index counts from 0, so 68 is level 69. It must be stored before Start, as the first
  // scene's level is chosen from it.
  rt.Emplace<engine::Preferences>(app.PreferencesPath()).SetInt("_levelIndex", levelIndex);
  if (headless) {
    renderer = &rt.Emplace<engine::Renderer>(rt);
    renderer->SetHeadlessScreenSize(540, 960);
  } else {
    engine::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    window = &rt.Emplace<engine::Window>();
    if (!window->Create(o)) {
      // Leaves ok false and renderer null, so a caller must stop here.
      window = nullptr;
      return;
    }
    renderer = &rt.Emplace<engine::Renderer>(rt);
  }
  engine::AppOptions options;
  if (autoplay) {
    options.autoplay = engine::AutoplayMode::Win;
  } else {
    pointer = &rt.Emplace<engine::Input>(rt).SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}));
  }
  // Added before Start so that scene changes during the boot count too. The hook holds this
  // object's address.
  rt.SceneChangedHooks().push_back([this](engine::Scene&) { sceneFrames = 0; });
  ok = coldsnap::GameBoot::Start(rt, options);
}

void BenchGame::Frame(const std::string& screenshot) {
  // Counted before the frame runs: a scene change during it sets the count back to 0, and the next
  // frame is number 1.
  ++sceneFrames;
  if (!window) {
    rt.Frame(1.0f / 60.0f);
    return;
  }
  window->PumpEvents();
  rt.Frame(1.0f / 60.0f);
  glFinish();  // count the rasterisation of this frame
  if (!screenshot.empty()) engine::WriteScreenshotPng(screenshot);
  window->Swap();
}

void BenchGame::TapToStart() {
  for (int i = 0; i < 240; ++i) Frame();  // the splash, then the main menu
  if (!pointer) return;
  pointer->PressAt({270, 480});
  // One frame runs between press and release, so the game gets to see the pointer down.
  Frame();
  pointer->Release();
  for (int i = 0; i < 30; ++i) Frame();
}

coldsnap::LevelManager* BenchGame::Levels() const {
  engine::Container* c = coldsnap::ManagerInstaller::MainContainer();
  return c ? c->Resolve<coldsnap::LevelManager>() : nullptr;
}

coldsnap::Level* BenchGame::CurrentLevel() const {
  coldsnap::LevelManager* levels = Levels();
  return levels ? levels->GetCurrentLevel() : nullptr;
}

}  // namespace bench
