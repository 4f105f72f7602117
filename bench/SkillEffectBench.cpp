// Frame time of a real level at 540x960 on the offscreen driver (llvmpipe with two threads, as in
// RenderBench), without and with each master-skill effect on screen, 40 frames after its tap. The
// enemies are paused so every run draws the same scene. Target: an effect adds at most 2 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/skills/SkillBase.hpp"

namespace {

struct Level {
  engine::Runtime rt;
  engine::Window* window = nullptr;
  bool ok = false;

  explicit Level(const std::string& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto& app = rt.Emplace<engine::Application>(rt, true, dir);
    rt.Emplace<engine::Preferences>(app.PreferencesPath()).SetInt("_levelIndex", 13);
    auto& pointer = rt.Emplace<engine::Input>(rt).SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}));
    engine::WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    window = &rt.Emplace<engine::Window>();
    if (!window->Create(o)) return;
    rt.Emplace<engine::Renderer>(rt);
    coldsnap::LevelManager::SetFirstLevelCompleted(false);
    if (!coldsnap::GameBoot::Start(rt, engine::AppOptions{})) return;
    for (int i = 0; i < 240; ++i) Frame();  // the splash, then the main menu
    pointer.PressAt({270, 480});
    Frame();
    pointer.Release();
    for (int i = 0; i < 30; ++i) Frame();
    engine::Container* c = coldsnap::ManagerInstaller::MainContainer();
    auto* levels = c ? c->Resolve<coldsnap::LevelManager>() : nullptr;
    if (!levels || !levels->GetCurrentLevel()) return;
    levels->PauseLevel(true);
    ok = true;
  }
  void Frame() {
    window->PumpEvents();
    rt.Frame(1.0f / 60.0f);
    glFinish();  // count the rasterisation of this frame
    window->Swap();
  }
};

const char* const kSkills[] = {"FireBall", "FireNova", "Fireland", "Blizzard", "IceNova", "IceHand"};

void Run(benchmark::State& state, const char* skillName) {
  setenv("LP_NUM_THREADS", "2", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Level level(std::filesystem::temp_directory_path().string() + "/coldsnap_skill_bench");
  if (!level.ok) {
    state.SkipWithError("no GL context or no level");
    return;
  }
  if (skillName) {
    state.SetLabel(skillName);
    auto tmpl = level.rt.Find<engine::Assets>()->LoadTemplate(std::string("Skills/Prefabs/") + skillName);
    if (!tmpl) {
      state.SkipWithError("no skill template");
      return;
    }
    auto* skill = (*tmpl)->Spawn(level.rt.ActiveScene()).GetComponent<coldsnap::SkillBase>();
    skill->Initialize();
    skill->EnableSkill();
  }
  for (int i = 0; i < 30; ++i) level.Frame();  // the effect builds up
  for (auto _ : state) level.Frame();
}

void BM_LevelFrame(benchmark::State& state) { Run(state, nullptr); }
void BM_LevelFrameWithSkill(benchmark::State& state) { Run(state, kSkills[state.range(0)]); }

}  // namespace

// 60 frames: the second of the effect after it has built up, inside every effect's lifetime.
BENCHMARK(BM_LevelFrame)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameWithSkill)->DenseRange(0, 5)->Iterations(60)->Unit(benchmark::kMillisecond);
