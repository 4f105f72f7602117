// The UI's per-frame CPU work on the showcase screen, headless: the pointer pass (layout rebuild,
// ray cast, button states) and building the batched geometry. Both run every frame on a phone.
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiShowcase.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {
struct Showcase {
  Runtime rt;
  Input& input = rt.Emplace<Input>(rt);
  ScriptedPointerSource& pointer = input.SetSource(std::make_unique<ScriptedPointerSource>(Vec2{540, 960}));
  UiSystem& ui = rt.Emplace<UiSystem>(rt);
  Showcase() {
    UiShowcase::Build(UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas"), true);
    rt.Frame(1 / 60.0f);
  }
};
}  // namespace

static void BM_UiPointerPass(benchmark::State& state) {
  Showcase s;
  s.pointer.MoveTo({325, 260});  // over the continue button
  for (auto _ : state) s.ui.ProcessPointer();
}
BENCHMARK(BM_UiPointerPass);

static void BM_UiBuildMesh(benchmark::State& state) {
  Showcase s;
  UiMesh mesh;
  s.ui.BuildMesh(mesh);  // glyphs rasterised once, as after the first frame
  for (auto _ : state) {
    s.ui.BuildMesh(mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
  state.counters["batches"] = static_cast<double>(mesh.commands.size());
}
BENCHMARK(BM_UiBuildMesh);
