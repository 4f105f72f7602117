// Frame time of the showcase at 540x960 on the offscreen driver. On a machine without a GPU this
// is llvmpipe; LP_NUM_THREADS=2 stands in for a phone-class budget. Target: <= 16.7 ms per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/runtime/Runtime.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"

static void BM_DemoFrame(benchmark::State& state) {
  // Both must be set before the first context is made.
  setenv("LP_NUM_THREADS", "2", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Runtime rt;
  engine::WindowOptions o;
  o.hidden = true;
  o.vsync = false;
  engine::Window& w = rt.Emplace<engine::Window>();
  if (!w.Create(o)) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Renderer& r = rt.Emplace<engine::Renderer>(rt);
  engine::DemoScene::Build(rt);
  for (int i = 0; i < 30; ++i) {  // warm up: uploads, particle bursts
    rt.Frame(1.0f / 60.0f);
    glFinish();
    w.Swap();
  }
  for (auto _ : state) {
    w.PumpEvents();
    rt.Frame(1.0f / 60.0f);
    glFinish();  // count the GPU work in this frame, not the next
    w.Swap();
  }
  state.counters["draw_calls"] = r.LastFrameStats().drawCalls;
  state.counters["meshes"] = r.LastFrameStats().meshes;
  state.counters["particles"] = r.LastFrameStats().particles;
  state.SetLabel(w.RendererName());
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
