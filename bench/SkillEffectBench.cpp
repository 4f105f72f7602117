// Frame time of a real level at 540x960 on the offscreen driver (llvmpipe with two threads, as in
// RenderBench), without and with each master-skill effect on screen, over the two seconds after its
// tap. The enemies are paused so every run draws the same scene. Target: an effect adds at most 2 ms.
//
// Wall time on a shared machine is noisy, so each run also reports what load cannot change:
//   frame_ms    median wall time of one frame (the mean is the benchmark's own Time column)
//   max_ms      the slowest frame: the driver compiling the effect's shader variants at its first
//               frames shows here (and in cpu_ms), not in the median
//   cpu_ms      process CPU time per frame, the rasteriser's threads included
//   passed      fragments per frame that pass the depth test (blended ones included)
//   shaded      fragment shader invocations per frame, discarded and hidden ones included (where
//               the driver has pipeline statistics); peak_passed, peak_shaded: the worst frame
// For instruction counts, which no load changes, run one case under callgrind with
//   valgrind --tool=callgrind --instr-atstart=no build/coldsnap_bench --benchmark_filter=...
// only the measured frames are instrumented (all threads, the rasteriser's included).
// Compare an effect's row with BM_LevelFrame: the difference is what the effect costs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchGame.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/skills/SkillBase.hpp"

namespace {

// Counts the fragments of whatever is drawn between Begin and End: those shaded (llvmpipe counts
// whole 4x4 blocks) where the driver has pipeline statistics, and those passing the depth test.
class FragmentCounter {
 public:
  FragmentCounter() : stats_(epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) { glGenQueries(2, queries_); }
  ~FragmentCounter() { glDeleteQueries(2, queries_); }
  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;
  void Begin() {
    glBeginQuery(GL_SAMPLES_PASSED, queries_[0]);
    if (stats_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries_[1]);
  }
  void End() {
    glEndQuery(GL_SAMPLES_PASSED);
    if (stats_) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    const double p = Result(queries_[0]), s = stats_ ? Result(queries_[1]) : 0;
    passed += p;
    shaded += s;
    peakPassed = std::max(peakPassed, p);
    peakShaded = std::max(peakShaded, s);
  }
  double passed = 0, shaded = 0, peakPassed = 0, peakShaded = 0;

 private:
  static double Result(GLuint q) {
    GLuint64 n = 0;
    glGetQueryObjectui64v(q, GL_QUERY_RESULT, &n);
    return static_cast<double>(n);
  }
  bool stats_;
  GLuint queries_[2] = {0, 0};
};

// COLDSNAP_BENCH_HIDE=Glow,Storm hides the effect's parts of those names: what each one costs.
void HideParts(engine::Transform& t, const std::string& names) {
  if (names.find("," + t.GetGameObject().Name() + ",") != std::string::npos) t.GetGameObject().SetActive(false);
  for (engine::Transform* c : t.Children()) HideParts(*c, names);
}
void HideParts(engine::GameObject& root) {
  if (const char* list = std::getenv("COLDSNAP_BENCH_HIDE")) HideParts(root.GetTransform(), std::string(",") + list + ",");
}

// One burst on each enemy of the stage, where a skill's result puts them.
void SpawnHitBursts(engine::Runtime& rt, const engine::Template& burst) {
  engine::Container* c = coldsnap::ManagerInstaller::MainContainer();
  auto* levels = c ? c->Resolve<coldsnap::LevelManager>() : nullptr;
  coldsnap::Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  coldsnap::Stage* stage = level ? level->GetCurrentStage() : nullptr;
  if (!stage) return;
  for (const auto& h : stage->GetNormalEnemies())
    if (coldsnap::IHittable* e = h.Get())
      rt.ActiveScene().Destroy(burst.Spawn(rt.ActiveScene(), e->GetIndicatorTransform().Position(), engine::Quat(1, 0, 0, 0)), 3.0f);
}

const char* const kSkills[] = {"FireBall", "FireNova", "Fireland", "Blizzard", "IceNova", "IceHand"};

void Run(benchmark::State& state, const char* skillName) {
  bench::BenchGame game(13, false);
  if (game.ok) game.TapToStart();
  coldsnap::LevelManager* levels = game.ok ? game.Levels() : nullptr;
  if (!levels || !levels->GetCurrentLevel()) {
    state.SkipWithError("no GL context or no level");
    return;
  }
  levels->PauseLevel(true);
  coldsnap::SkillBase* skill = nullptr;
  if (skillName) {
    auto tmpl = game.rt.Find<engine::Assets>()->LoadTemplate(std::string("Skills/Prefabs/") + skillName);
    if (!tmpl) {
      state.SkipWithError("no skill template");
      return;
    }
    skill = (*tmpl)->Spawn(game.rt.ActiveScene()).GetComponent<coldsnap::SkillBase>();
    skill->Initialize();
    // The result (a frozen stage and the walk to the next, or shattered enemies) changes the scene
    // the way the beam or the fire hand would; held back so the frames differ by the effect alone.
    // The hit bursts the result spawns are the effect's, so they are spawned below at its moment.
    skill->_skillCompleteTime = 1e6f;
    HideParts(skill->GetGameObject());
    skill->EnableSkill();
  }
  // COLDSNAP_BENCH_SHOTS=DIR writes what is measured: DIR/<effect>_<frame>.png every 0.3 s.
  const char* shots = std::getenv("COLDSNAP_BENCH_SHOTS");
  int frame = 0;
  FragmentCounter fragments;
  std::vector<double> wall;
  const double cpu0 = bench::CpuSeconds();
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    ++frame;
    const bool shoot = shots && frame % 18 == 0;
    const auto t0 = std::chrono::steady_clock::now();
    fragments.Begin();
    game.Frame(shoot ? std::string(shots) + "/" + (skillName ? skillName : "level") + "_" + std::to_string(frame) + ".png" : "");
    fragments.End();
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (frame == 60 && skill && skill->_hitEffectPrefab) SpawnHitBursts(game.rt, *skill->_hitEffectPrefab);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  const double frames = static_cast<double>(wall.size());
  if (wall.empty()) return;
  std::sort(wall.begin(), wall.end());
  state.counters["frame_ms"] = wall[wall.size() / 2];
  state.counters["max_ms"] = wall.back();
  state.counters["cpu_ms"] = (bench::CpuSeconds() - cpu0) * 1000.0 / frames;
  state.counters["passed"] = fragments.passed / frames;
  state.counters["peak_passed"] = fragments.peakPassed;
  if (fragments.shaded > 0) {
    state.counters["shaded"] = fragments.shaded / frames;
    state.counters["peak_shaded"] = fragments.peakShaded;
  }
  state.SetLabel(skillName ? skillName : "level");
}

void BM_LevelFrame(benchmark::State& state) { Run(state, nullptr); }
void BM_LevelFrameWithSkill(benchmark::State& state) { Run(state, kSkills[state.range(0)]); }

}  // namespace

// 120 frames: the first two seconds after the tap, where every effect is at its fullest (the hit
// bursts at 1 s).
BENCHMARK(BM_LevelFrame)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameWithSkill)->DenseRange(0, 5)->Iterations(120)->Unit(benchmark::kMillisecond);
