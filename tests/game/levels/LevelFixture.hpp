#pragma once
// A gameplay scene in miniature: the hub, the record, the interstitial policy, a level manager and
// levels built in code from stages of simple hittables, composed through the run's containers as
// the game composes them (the managers and the hub bound, each built piece injected).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/SceneLightingManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/services/InterstitialController.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/support/TestRun.hpp"

namespace coldsnap::test {

class CountingHittable : public IHittable {
 public:
  void Hit(const engine::Vec3&) override {}
  void Freeze() override {}
  void EnableHittable() override { ++enabled; }
  void DisableHittable() override { ++disabled; }
  void Initialize() override { ++initialized; }
  void PauseHittable(bool value) override { paused = value; }
  int enabled = 0, disabled = 0, initialized = 0;
  bool paused = false;
};

struct StageLayout {
  int important = 1;
  int others = 0;
  bool end = false;
  bool forceToFinish = false;
  bool walkToFinish = false;
};

class LevelFixture {
 public:
  LevelFixture() {
    run.Analytics().SetClock([] { return std::int64_t{0}; });
    auto& managers = Scene().CreateObject("Managers");
    lighting = &managers.AddComponent<SceneLightingManager>();
    manager = &managers.AddComponent<LevelManager>();
    run.project.BindInstance(*prefs);
    run.project.BindInstance(assets);
    run.project.BindInstance(*user);
    run.project.BindInstance(interstitial);
    engine::Container& c = Container();
    c.BindInstance(events);
    c.BindFromScene<SceneLightingManager>();
    c.BindFromScene<LevelManager>();
    run.Inject(managers);
  }

  // The scene container: bind what a test builds, then inject (run.Inject / run.InjectOne).
  engine::Container& Container() { return run.SceneContainer(Scene()); }

  engine::Scene& Scene() { return rt.ActiveScene(); }

  // Builds a level of the given stages (an end stage is appended when the last is not one),
  // activates it, injects it and hands it to the level manager.
  Level& Build(std::vector<StageLayout> stages, bool flying = false, bool boss = false) {
    if (stages.empty() || !stages.back().end) stages.push_back(StageLayout{0, 0, true});
    auto& root = Scene().CreateObject("Level");
    root.SetActive(false);  // built whole, then woken, as a template copy is
    Level& level = root.AddComponent<Level>();
    level._isFlyingEnemyLevel = flying;
    level._isBossLevel = boss;
    hittables.clear();
    for (std::size_t i = 0; i < stages.size(); ++i) {
      auto& so = Scene().CreateObject("Stage" + std::to_string(i + 1), &root.GetTransform());
      Stage& stage = so.AddComponent<Stage>();
      stage._isItEndStage = stages[i].end;
      stage._forceToFinish = stages[i].forceToFinish;
      stage.MoveStartPointEndFinish = stages[i].walkToFinish;
      Scene().CreateObject("StartPoint", &so.GetTransform()).AddComponent<StartStagePoint>();
      hittables.emplace_back();
      for (int k = 0; k < stages[i].important + stages[i].others; ++k) {
        auto& e = Scene().CreateObject("Enemy" + std::to_string(k), &so.GetTransform());
        auto& h = e.AddComponent<CountingHittable>();
        h._isImportantForStage = k < stages[i].important;
        hittables.back().push_back(&h);
      }
    }
    root.SetActive(true);
    run.Inject(root);  // the level and its stages
    manager->InitializeWith(level);
    return level;
  }

  // Freezes every important hittable of the current stage, as enemies report themselves.
  void FreezeCurrentStage() {
    Stage* stage = manager->GetCurrentLevel()->GetCurrentStage();
    auto remaining = stage->GetNormalEnemies();
    for (auto& h : remaining)
      if (h) manager->EnemyFreezed(*h);
  }

  void Run(float seconds, float dt = 0.01f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) rt.Frame(dt);
  }

  // "name id" for each analytics line, e.g. "level_started 1001".
  std::vector<std::string> AnalyticsLines() const;

  TempDir dir;
  TestRun run{dir.Path()};  // the run's services; analytics lines go into dir
  engine::Runtime rt;
  std::unique_ptr<engine::Preferences> prefs = std::make_unique<engine::Preferences>(dir.File("prefs.json"));
  std::unique_ptr<UserDataManager> user = std::make_unique<UserDataManager>(*prefs);
  InterstitialController interstitial;
  engine::Assets assets;
  GameEvents events;
  SceneLightingManager* lighting = nullptr;
  LevelManager* manager = nullptr;
  std::vector<std::vector<CountingHittable*>> hittables;  // per stage
  engine::LogCapture log;
};

}  // namespace coldsnap::test
