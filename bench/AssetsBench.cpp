// Spawning a 200-object template (target: 2 ms or less per copy).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

namespace {

class BenchPart : public engine::Behaviour {
 public:
  // These strings are the keys MakeTemplate writes under "fields", so a field renamed here must be
  // renamed there too.
  static void Describe(engine::TypeBuilder<BenchPart>& t) {
    t.Field("_health", &BenchPart::_health).Field("_tint", &BenchPart::_tint).Field("_offset", &BenchPart::_offset);
  }
  float _health = 1;
  engine::Color _tint;
  engine::Vec3 _offset{0};
};
ENGINE_REGISTER_BEHAVIOUR(BenchPart);

// Carries the reference fields: one handle to a Transform and one to a behaviour. The template
// writes both as path strings, so copies of it include references between objects as well as plain
// values.
class BenchLink : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BenchLink>& t) {
    t.Field("_target", &BenchLink::_target).Field("_part", &BenchLink::_part).Field("_name", &BenchLink::_name);
  }
  engine::Handle<engine::Transform> _target;
  engine::Handle<BenchPart> _part;
  std::string _name;
};
ENGINE_REGISTER_BEHAVIOUR(BenchLink);

// Root + 9 groups of 1 + 21 leaves (22 in the first) = 200 objects; every leaf carries two behaviours, one of
// which references a sibling group's part.
std::string MakeTemplate() {
  std::string groups;
  for (int g = 0; g < 9; ++g) {
    std::string leaves;
    for (int l = 0; l < (g == 0 ? 22 : 21); ++l) {
      if (l) leaves += ",";
      // Links go to the next group and wrap round: leaves in G0 point at G1/L0 and at the
      // BenchPart on G1/L1, those in G8 back at G0. For all but the last group the target stands
      // later in the text than the link. The paths start below the root, so "Big" is not in them.
      leaves += R"({"name": "L)" + std::to_string(l) + R"(", "transform": {"position": [1, 0, 0], "rotation": [0, 10, 0]},
        "behaviours": [{"type": "BenchPart", "fields": {"_health": 5, "_tint": "#80C0FF", "_offset": [0, 1, 0]}},
                       {"type": "BenchLink", "fields": {"_target": "G)" + std::to_string((g + 1) % 9) + R"(/L0",
                        "_part": "G)" + std::to_string((g + 1) % 9) + R"(/L1#BenchPart", "_name": "leaf"}}]})";
    }
    if (g) groups += ",";
    groups += R"({"name": "G)" + std::to_string(g) + R"(", "children": [)" + leaves + "]}";
  }
  return R"({"name": "Big", "children": [)" + groups + "]}";
}

void BM_Spawn200ObjectTemplate(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Runtime rt;
  engine::Assets assets;
  auto t = assets.ParseTemplate("bench.json", MakeTemplate());
  if (!t) {
    state.SkipWithError(t.Error().c_str());
    return;
  }
  // Guards the group and leaf counts in MakeTemplate: with another total the timings could no
  // longer be compared with the target.
  if ((*t)->ObjectCount() != 200) {
    state.SkipWithError("the bench template should have 200 objects");
    return;
  }
  engine::Scene& scene = rt.ActiveScene();
  for (auto _ : state) {
    engine::GameObject& g = (*t)->Spawn(scene, engine::Vec3(1, 2, 3), engine::kIdentity);
    benchmark::DoNotOptimize(&g);
    // Only Spawn is timed. The copy is destroyed with the clock stopped, so copies don't pile up
    // in the scene, and EndOfFrame is called by hand because no rt.Frame runs here.
    state.PauseTiming();
    scene.Destroy(g);
    scene.EndOfFrame();
    state.ResumeTiming();
  }
  state.counters["objects"] = 200;
}
BENCHMARK(BM_Spawn200ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Load200ObjectTemplate(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Assets assets;
  // Built once, outside the loop, so the time is that of ParseTemplate and not of joining the
  // strings.
  const std::string text = MakeTemplate();
  for (auto _ : state) {
    auto t = assets.ParseTemplate("bench.json", text);
    benchmark::DoNotOptimize(t.Ok());
  }
}
BENCHMARK(BM_Load200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
