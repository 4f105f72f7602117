#pragma once
// One run of the game as a test sees it: the project container with the run's services built by
// the same RunServices::Bind the game's boot calls (the ad service, analytics, the haptics
// device, the service screens, the run state). The static ways in (AdManager::Instance(),
// Analytics, Haptics, LevelManager::FirstLevelCompleted) reach these while the object lives; they
// go with it, so nothing a test does leaks into the next and no test resets them by hand.
//
//   test::TestRun run(dir.Path());            // analytics written into dir ("" : nothing written)
//   run.Ads().Configure(settings);            // this run's ads, when a test needs other settings
//   EXPECT_EQ(run.Haptics().PulseCount(engine::HapticPulse::Light), 1);
//
// A test's scene is composed through a real scene container (parent: the project container), as
// the game composes it: bind the managers the test builds (BindFromScene for a behaviour in the
// scene, BindInstance for a plain class or a double the test owns, Bind to let the container make
// it), then Inject a built tree (or InjectOne a behaviour), which calls every Installer under it
// with what is bound (a pointer parameter left unbound receives nullptr, as in the game). Copies
// spawned into the scene are injected from the same container.
//
//   engine::Container& c = run.SceneContainer(rt.ActiveScene());
//   c.BindInstance(events);
//   c.BindFromScene<LevelManager>();
//   run.Inject(levelRoot);
//
// A piece that brings collaborators of its own (a spawned player rig beside the scene's stand-in
// player) is injected from a container under the scene's (Scope): what the scope binds shadows
// the scene's binding, the rest comes from the scene container. A piece that should see only the
// run's services takes a container under the project one (engine::Container c(&run.project)).
//
//   auto rig = run.Scope(scene);
//   rig->BindInstance(rigPlayer);
//   rig->InjectTree(rigRoot);
#include <cassert>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/di/Container.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/RunServices.hpp"
#include "game/core/RunState.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/ServiceScreens.hpp"
#include "game/services/ServiceSettings.hpp"

namespace coldsnap::test {

class TestRun {
 public:
  explicit TestRun(const std::string& dataDir = "", const Halvex::ServiceSettings& settings = {}) {
    RunServices::Bind(project, dataDir, settings);
  }
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  Halvex::AdManager& Ads() { return *project.Resolve<Halvex::AdManager>(); }
  Halvex::AnalyticsService& Analytics() { return *project.Resolve<Halvex::AnalyticsService>(); }
  Halvex::ServiceScreens& Screens() { return *project.Resolve<Halvex::ServiceScreens>(); }
  engine::HapticDevice& Haptics() { return *project.Resolve<engine::HapticDevice>(); }
  RunState& State() { return *project.Resolve<RunState>(); }

  // The scene container of `scene`, made on first use (one scene per run).
  engine::Container& SceneContainer(engine::Scene& scene) {
    if (!scene_) scene_ = std::make_unique<engine::Container>(&project, &scene);
    assert(scene_->GetScene() == &scene && "a test run composes one scene");
    return *scene_;
  }
  // A container for one piece under the scene container of `scene` (see above).
  std::unique_ptr<engine::Container> Scope(engine::Scene& scene) {
    return std::make_unique<engine::Container>(&SceneContainer(scene));
  }
  // Every Installer under `root`, inactive objects included, from the scene container (only
  // registered behaviours have theirs called, as in the game).
  void Inject(engine::GameObject& root) {
    assert(scene_ && "bind the scene container (SceneContainer) before injecting");
    scene_->InjectTree(root);
  }
  // The Installer of one registered behaviour, from the scene container, through the call its class
  // registered (as the game injects it).
  void InjectOne(engine::Behaviour& target) {
    assert(scene_ && "bind the scene container (SceneContainer) before injecting");
    if (!scene_->InjectRegistered(target))
      ADD_FAILURE() << target.Name() << ": not a registered behaviour (a test's own double takes InjectDouble)";
  }
  // The Installer of a test's own double (a class not registered), from the scene container.
  template <class T> void InjectDouble(T& target) {
    assert(scene_ && "bind the scene container (SceneContainer) before injecting");
    scene_->Inject(target);
  }

  engine::Container project;

 private:
  std::unique_ptr<engine::Container> scene_;
};

}  // namespace coldsnap::test
