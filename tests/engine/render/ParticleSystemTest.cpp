// Particles simulate headless exactly as they do in a window.
#include <gtest/gtest.h>

#include "engine/assets/Assets.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Particles : ::testing::Test {
  Runtime rt;
  GameObject* obj = nullptr;
  ParticleSystem* ps = nullptr;
  void SetUp() override {
    obj = &rt.ActiveScene().CreateObject("Sparkles");
    ps = &obj->AddComponent<ParticleSystem>();
    ps->Main().loop = false;
    ps->Main().duration = 1;
    ps->Main().startLifetimeMin = ps->Main().startLifetimeMax = 0.5f;
    ps->Emission().rateOverTime = 0;
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) rt.Frame(kDt);
  }
};

}  // namespace

TEST_F(Particles, BurstsFireOnceAtTheirTimeAndParticlesDieAtTheirLifetime) {
  ps->Emission().bursts = {{0.0f, 30}, {0.4f, 5}};
  rt.Frame(kDt);  // Start: plays on awake; the t = 0 burst fires on the first step
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 30);
  Run(0.4f);
  EXPECT_EQ(ps->ParticleCount(), 35);
  Run(0.15f);  // the first 30 are past 0.5 s
  EXPECT_EQ(ps->ParticleCount(), 5);
  Run(1.0f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, StopActionDestroyRemovesTheObjectWhenTheLastParticleDies) {
  ps->Main().stopAction = ParticleStopAction::Destroy;
  ps->Emission().bursts = {{0.0f, 10}};
  Handle<GameObject> h(obj);
  Run(1.0f);  // emission ends at 1 s; the particles died at 0.5 s
  EXPECT_TRUE(h);
  Run(0.1f);
  EXPECT_FALSE(h);
}

TEST_F(Particles, StopLetsParticlesFinishAndStopClearEndsThem) {
  ps->Main().loop = true;
  ps->Emission().rateOverTime = 60;
  Run(0.3f);
  const int live = ps->ParticleCount();
  EXPECT_NEAR(live, 18, 1);
  ps->Stop();
  Run(0.1f);
  EXPECT_EQ(ps->ParticleCount(), live);  // nothing new, none old enough to die yet
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  Run(kDt);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(Particles, LoopingBurstsRepeatEachCycleAndTheCapHolds) {
  ps->Main().loop = true;
  ps->Main().duration = 0.25f;
  ps->Main().startLifetimeMin = ps->Main().startLifetimeMax = 10;
  ps->Emission().bursts = {{0.1f, 4}};
  Run(1.0f);
  EXPECT_EQ(ps->ParticleCount(), 16);
  ps->Main().maxParticles = 20;
  ps->Emit(100);
  EXPECT_EQ(ps->ParticleCount(), 20);
}

TEST_F(Particles, GravityAndSimulationSpace) {
  ps->Main().startSpeedMin = ps->Main().startSpeedMax = 0;
  ps->Main().gravityModifier = 1;
  ps->Main().playOnAwake = false;
  ps->Main().startLifetimeMin = ps->Main().startLifetimeMax = 10;
  ps->Shape().shape = EmitShape::Point;
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
    obj->GetTransform().SetPosition({0, 0, 0});
    ps->Clear();
    ps->Main().space = space;
    ps->Emit(1);
    ps->Simulate(1.0f);
    EXPECT_NEAR(ps->Particles()[0].position.y, -9.81f, 1e-3f);  // one explicit 1 s step
    // Moving the emitter drags local particles along and leaves world ones in place.
    obj->GetTransform().SetPosition({5, 0, 0});
    const float drawnX = space == SimulationSpace::Local ? obj->GetTransform().TransformPoint(ps->Particles()[0].position).x
                                                         : ps->Particles()[0].position.x;
    EXPECT_NEAR(drawnX, space == SimulationSpace::Local ? 5.0f : 0.0f, 1e-4f);
  }
  EXPECT_FALSE(ps->IsPlaying());  // Emit does not start a cycle
}

TEST(ParticleTemplate, AuthoredModulesSpawnAndPlay) {
  Runtime rt;
  Assets assets{COLDSNAP_SOURCE_DIR "/tests/fixtures"};
  auto t = assets.ParseTemplate("Sparkle.json", R"({
    "name": "Sparkle",
    "behaviours": [{ "type": "ParticleSystem", "fields": {
      "main": { "loop": false, "duration": 0.5, "startLifetimeMin": 0.2, "startLifetimeMax": 0.2,
                "startColor": "#80E0FF", "stopAction": 2 },
      "emission": { "rateOverTime": 0, "bursts": [{ "time": 0, "count": 12 }] },
      "shape": { "shape": 1, "radius": 0.25 },
      "blend": 1 } }]
  })");
  ASSERT_TRUE(t) << t.Error();
  GameObject& g = (*t)->Spawn(rt.ActiveScene());
  auto* ps = g.GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->Main().stopAction, ParticleStopAction::Destroy);
  EXPECT_EQ(ps->Blend(), BlendMode::Additive);
  Handle<GameObject> h(g);
  rt.Frame(kDt);
  EXPECT_EQ(ps->ParticleCount(), 12);
  for (const Particle& p : ps->Particles()) EXPECT_LE(glm::length(p.position), 0.25f + 5.0f * kDt);
  for (int i = 0; i < 40; ++i) rt.Frame(kDt);
  EXPECT_FALSE(h);
}

// Where nothing is drawn (the headless game, the level check) particles
// skip their motion, but every count, age and lifetime, and the moment the stop action destroys
// the emitter, must be the very ones a drawn run has: game code and the level check decide by them.
TEST(ParticleHeadless, WhereNothingIsDrawnTheMotionIsSkippedButNotTheLifecycle) {
  for (EmitShape shape : {EmitShape::Point, EmitShape::Sphere, EmitShape::Cone}) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", space " << static_cast<int>(space));
      struct Run {
        Runtime rt;
        ParticleSystem* ps = nullptr;
        Handle<GameObject> emitter;
      } drawn, headless;
      headless.rt.SetDrawn(false);
      for (Run* r : {&drawn, &headless}) {
        GameObject& g = r->rt.ActiveScene().CreateObject("Sparks");
        g.GetTransform().SetPosition({1, 2, 3});
        r->ps = &g.AddComponent<ParticleSystem>();
        ParticleSystem::MainModule& m = r->ps->Main();
        m.loop = true;
        m.duration = 0.5f;
        m.startLifetimeMin = 0.1f;  // random lifetimes: a generator out of step shows at once
        m.startLifetimeMax = 0.9f;
        m.gravityModifier = 1;
        m.space = space;
        m.maxParticles = 40;  // reached: the cap must hold the same way
        m.stopAction = ParticleStopAction::Destroy;
        r->ps->Emission().rateOverTime = 45;
        r->ps->Emission().bursts = {{0.2f, 7}};
        r->ps->Shape().shape = shape;
        r->ps->SetSeed(7);
        r->emitter = Handle<GameObject>(g);
      }
      for (int frame = 0; frame < 150; ++frame) {
        if (frame == 80)
          for (Run* r : {&drawn, &headless}) r->ps->Stop();
        for (Run* r : {&drawn, &headless}) r->rt.Frame(kDt);
        ASSERT_EQ(static_cast<bool>(drawn.emitter), static_cast<bool>(headless.emitter)) << "frame " << frame;
        if (!drawn.emitter) break;
        const auto a = drawn.ps->Lives();
        const auto b = headless.ps->Lives();
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        ASSERT_EQ(drawn.ps->ParticleCount(), headless.ps->ParticleCount()) << "frame " << frame;
        for (std::size_t i = 0; i < a.size(); ++i) {
          ASSERT_EQ(a[i].lifetime, b[i].lifetime) << "frame " << frame << ", particle " << i;
          ASSERT_EQ(a[i].age, b[i].age) << "frame " << frame << ", particle " << i;
        }
        EXPECT_TRUE(headless.ps->Particles().empty()) << "no positions kept: nothing looks at them";
      }
      EXPECT_FALSE(drawn.emitter) << "the emitter should have finished and removed itself";
    }
  }
}
