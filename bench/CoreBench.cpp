// Frame costs of the engine core. Targets: ≤ 1 ms per frame for each case on the build machine.
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCount = 10000;

// A typical small per-frame component: reads time, moves its object a little.
struct Drifter : engine::Behaviour {
  float phase = 0;
  void Update() override {
    phase += GetTime().DeltaTime();
    GetTransform().SetLocalPosition({phase, 0.0f, 0.0f});
  }
};

void FrameWithActiveBehaviours(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kCount; ++i) rt.ActiveScene().CreateObject("Drifter").AddComponent<Drifter>();
  rt.Frame(kFrame);  // starts
  for (auto _ : state) rt.Frame(kFrame);
  state.counters["behaviours"] = kCount;
}
BENCHMARK(FrameWithActiveBehaviours)->Unit(benchmark::kMicrosecond);

void FrameWithRunningTweens(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kCount; ++i) {
    engine::Transform& t = rt.ActiveScene().CreateObject("Tweened").GetTransform();
    rt.GetTweens()
        .Move(t, {1.0f, 2.0f, 3.0f}, 0.5f + 0.0001f * i)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  rt.Frame(kFrame);
  for (auto _ : state) rt.Frame(kFrame);
  state.counters["tweens"] = static_cast<double>(rt.GetTweens().ActiveCount());
}
BENCHMARK(FrameWithRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
