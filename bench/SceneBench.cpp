// Frame time of the real game at its heaviest moments, at 540x960 on the offscreen driver (llvmpipe
// with two threads, as in RenderBench), with the rasterisation of each frame counted (glFinish):
//   BM_Level69SecondStage   level 69's second stage, the built-in player fighting it
//   BM_RewardPanel/I        level I's reward panel with its swinging multiplier, left untouched
//   BM_MainMenu             the main menu, untouched
//   BM_RunningEnemies/N     N enemies running at the player across the roof of level 1
//   BM_RunningEnemiesHeadless/N  the same without a window or GL: the game's logic, physics and
//                           animation alone (target: 1 ms per frame for 100)
// Target: 16.7 ms per frame (60 fps). Besides the mean (the Time column) each run reports
//   frame_ms   median wall time of a frame      cpu_ms   process CPU time per frame (the
//   p95_ms     95th percentile                           rasteriser's threads included)
//   max_ms     slowest frame after the scene's first second (target: none over 33 ms)
//   physics_ms, logic_ms (input, update, end of frame), anim_ms, render_ms (3D submission), ui_ms:
//              mean wall time of the frame's phases on the main thread; the rest of a frame is
//              the wait for the rasteriser (glFinish) and the swap
//   draws      draw calls of the last frame     meshes   meshes drawn in it
// Wall time on a shared machine is noisy; compare cpu_ms and the counters between runs.
// COLDSNAP_BENCH_SHOTS=DIR writes the frame before the timed ones to DIR/<label>.png, to compare the
// look before and after a renderer change.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchGame.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"

namespace {

using bench::CpuSeconds;
using Game = bench::BenchGame;

// Times frames, one per benchmark iteration, and reports the figures above.
void Measure(benchmark::State& state, Game& game, const char* label) {
  // The picture comes from the frame before the timed ones of a label's first run in the process
  // (later runs continue the process's random sequence): the same moment of the game every time.
  static std::set<std::string> shot;
  if (const char* dir = std::getenv("COLDSNAP_BENCH_SHOTS"); dir && *dir && shot.insert(label).second) {
    std::string name = label;
    std::replace(name.begin(), name.end(), ' ', '-');
    std::replace(name.begin(), name.end(), ',', '_');
    game.Frame(std::string(dir) + "/" + name + ".png");
  }
  std::vector<double> wall;
  double slowest = 0;  // a scene's first second (loading, first draws) is left out of this one
  game.rt.SetFrameTiming(true);
  engine::FrameTimings phases;
  const double cpu0 = CpuSeconds();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    wall.push_back(ms);
    const engine::FrameTimings& t = game.rt.LastFrameTimings();
    phases.physics += t.physics;
    phases.logic += t.input + t.logic + t.end;
    phases.animation += t.animation;
    phases.render += t.render;
    phases.ui += t.ui;
    if (game.sceneFrames > 60) slowest = std::max(slowest, ms);
  }
  if (wall.empty()) return;
  const double frames = static_cast<double>(wall.size());
  state.counters["cpu_ms"] = (CpuSeconds() - cpu0) * 1000.0 / frames;
  std::sort(wall.begin(), wall.end());
  state.counters["frame_ms"] = wall[wall.size() / 2];
  state.counters["p95_ms"] = wall[std::min(wall.size() - 1, static_cast<std::size_t>(frames * 0.95))];
  state.counters["max_ms"] = slowest;
  state.counters["physics_ms"] = phases.physics / frames;
  state.counters["logic_ms"] = phases.logic / frames;
  state.counters["anim_ms"] = phases.animation / frames;
  state.counters["render_ms"] = phases.render / frames;
  state.counters["ui_ms"] = phases.ui / frames;
  state.counters["draws"] = game.renderer->LastFrameStats().drawCalls;
  state.counters["meshes"] = game.renderer->LastFrameStats().meshes;
  state.SetLabel(label);
}

void BM_Level69SecondStage(benchmark::State& state) {
  Game game(68, true);
  if (!game.ok) return state.SkipWithError("no GL context or the game did not start");
  // The player fights the first stage; measuring starts a second into the second.
  const bool second = game.Until(
      [&] {
        coldsnap::Level* l = game.CurrentLevel();
        return l && l->GetCurrentStageIndex() >= 1;
      },
      60 * 180);
  if (!second) return state.SkipWithError("the second stage was not reached in three minutes");
  for (int i = 0; i < 60; ++i) game.Frame();
  Measure(state, game, "level 69, stage 2");
}
BENCHMARK(BM_Level69SecondStage)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Arg: the level index whose reward panel is shown (5 is a bonus level: choppers, not enemies).
void BM_RewardPanel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  Game game(index, true);
  if (!game.ok) return state.SkipWithError("no GL context or the game did not start");
  auto panelUp = [&] {
    auto* panel = game.rt.ActiveScene().FindFirstExact<coldsnap::LevelSuccessPanel>(false);
    return panel && panel->GetGameObject().ActiveInHierarchy();
  };
  if (!game.Until(panelUp, 60 * 180)) return state.SkipWithError("no reward panel within three minutes");
  game.rt.Remove<coldsnap::AutoplayPlayer>();  // the panel stays up: nobody taps it
  for (int i = 0; i < 60; ++i) game.Frame();   // its pop-in
  Measure(state, game, ("level " + std::to_string(index + 1) + " reward panel").c_str());
}
BENCHMARK(BM_RewardPanel)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The main menu over level 1, a second after the splash has handed over, nobody touching it.
void BM_MainMenu(benchmark::State& state) {
  Game game(0, false);
  if (!game.ok) return state.SkipWithError("no GL context or the game did not start");
  for (int i = 0; i < 300; ++i) game.Frame();
  Measure(state, game, "main menu");
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void RunningEnemies(benchmark::State& state, bool headless) {
  Game game(0, false, headless);
  if (!game.ok) return state.SkipWithError("no GL context or the game did not start");
  game.TapToStart();
  coldsnap::Level* level = game.CurrentLevel();
  coldsnap::Stage* stage = level ? level->GetCurrentStage() : nullptr;
  auto* assets = game.rt.Find<engine::Assets>();
  auto tmpl = assets ? assets->LoadTemplate("Enemies/Enemy") : nullptr;
  if (!stage || !tmpl) return state.SkipWithError("no level stage or no enemy template");
  // A ring 35 to 60 m out, facing the player, walking slowly enough not to arrive while measured.
  const engine::Vec3 centre = stage->GetTransform().Position();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
    const float r = 35.0f + 25.0f * static_cast<float>(i % 7) / 6.0f;
    const engine::Vec3 at = centre + engine::Vec3(std::sin(a) * r, 0, std::cos(a) * r);
    engine::GameObject& g = (*tmpl)->Spawn(game.rt.ActiveScene(), at, engine::LookRotation(centre - at), &stage->GetTransform());
    if (auto* e = g.GetComponent<coldsnap::EnemyHandler>()) {
      e->SetInitialMovementSpeed(0.6f);
      e->EnableHittable();
    }
  }
  for (int i = 0; i < 60; ++i) game.Frame();  // the start delays run out, everyone runs
  Measure(state, game, (std::to_string(n) + " running enemies" + (headless ? ", headless" : "")).c_str());
  auto& physics = engine::PhysicsWorld::Of(game.rt);
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
  state.counters["bodies"] = static_cast<double>(physics.BodyCount());
}

void BM_RunningEnemies(benchmark::State& state) { RunningEnemies(state, false); }
BENCHMARK(BM_RunningEnemies)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_RunningEnemiesHeadless(benchmark::State& state) { RunningEnemies(state, true); }
BENCHMARK(BM_RunningEnemiesHeadless)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
