// 1,000 sphere casts against a 300-collider rooftop stage (target: at most 2 ms for the batch).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

// Deterministic pseudo-random numbers in [0, 1), so every run casts the same sweeps.
struct Lcg {
  std::uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// A 60 x 60 m rooftop: 140 boxes (vents, AC units, parapets), 60 enemies as kinematic bodies with
// a capsule body and a sphere head, 40 spheres (props) -> 300 colliders.
void BuildStage(Scene& scene) {
  Lcg r;
  for (int i = 0; i < 140; ++i) {
    auto& g = scene.CreateObject("Prop");
    g.GetTransform().SetPosition({r.Next() * 60 - 30, r.Next() * 2, r.Next() * 60 - 30});
    g.GetTransform().SetEulerAngles({0, r.Next() * 360, 0});
    g.AddComponent<BoxCollider>().SetSize({0.5f + r.Next() * 2, 0.5f + r.Next() * 2, 0.5f + r.Next() * 2});
  }
  for (int i = 0; i < 60; ++i) {
    auto& enemy = scene.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({r.Next() * 60 - 30, 0, r.Next() * 60 - 30});
    enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& body = enemy.AddComponent<CapsuleCollider>();
    body.SetCenter({0, 0.9f, 0});
    body.SetHeight(1.8f);
    body.SetRadius(0.3f);
    auto& head = scene.CreateObject("Head", &enemy.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.9f, 0});
    head.AddComponent<SphereCollider>().SetRadius(0.15f);
  }
  for (int i = 0; i < 40; ++i) {
    auto& g = scene.CreateObject("Ball");
    g.GetTransform().SetPosition({r.Next() * 60 - 30, r.Next() * 3, r.Next() * 60 - 30});
    g.AddComponent<SphereCollider>().SetRadius(0.2f + r.Next());
  }
}

void BM_SphereCastAll1000(benchmark::State& state) {
  Runtime rt;
  BuildStage(rt.ActiveScene());
  PhysicsWorld& world = PhysicsWorld::Of(rt);
  rt.Frame(0.02f);
  Lcg r;
  std::size_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const Vec3 origin{r.Next() * 40 - 20, 1.5f, r.Next() * 40 - 20};
      const float yaw = r.Next() * 2 * kPi;
      const Vec3 dir{std::sin(yaw), -0.05f, std::cos(yaw)};
      auto result = world.SphereCastAll(origin, 0.3f, dir, 15);
      hits += result.size();
      benchmark::DoNotOptimize(result.data());
    }
  }
  state.counters["hits_per_cast"] = benchmark::Counter(static_cast<double>(hits) / (state.iterations() * 1000.0));
  state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}
BENCHMARK(BM_SphereCastAll1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One physics step of the same stage while its 60 kinematic enemies walk and 30 balls roll about
// on a floor (what a frame pays for physics at 50 steps a second).
void BM_StepStage(benchmark::State& state) {
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  BuildStage(scene);
  auto& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({80, 1, 80});
  Lcg r;
  for (int i = 0; i < 30; ++i) {
    auto& ball = scene.CreateObject("Rolling");
    ball.GetTransform().SetPosition({r.Next() * 40 - 20, 3 + r.Next() * 3, r.Next() * 40 - 20});
    ball.AddComponent<SphereCollider>().SetRadius(0.3f);
    ball.AddComponent<Rigidbody>().SetVelocity({r.Next() * 4 - 2, 0, r.Next() * 4 - 2});
  }
  std::vector<Transform*> enemies;
  for (Transform* t : scene.Roots())
    if (t->GetGameObject().Name() == "Enemy") enemies.push_back(t);
  PhysicsWorld& world = PhysicsWorld::Of(rt);
  for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
  for (auto _ : state) {
    for (Transform* e : enemies) e->Translate({0, 0, 0.02f});
    world.Step(0.02f);
  }
}
BENCHMARK(BM_StepStage)->Unit(benchmark::kMicrosecond);

}  // namespace
