#pragma once
// A rooftop with enemies spawned from their templates into the first stage of a level, the real
// particle templates, a player stand-in at the origin (with the body a bomb finds, tagged "Player",
// and its chest point bombs aim at) and a roof that loose ice lands on.
// The headless scene tests and the line-up screenshot share it.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/assets/Template.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/enemies/RangedEnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {

class EnemyScene : public FreezeFixture {
 public:
  EnemyScene() {
    particles->prefSnowFlake = *assets.LoadTemplate("Particles/SnowFlake");
    particles->prefDestroyedIce = *assets.LoadTemplate("Particles/DestroyedIce");
    particles->prefDestroyedBarrel = *assets.LoadTemplate("Particles/DestroyedBarrel");
    particles->prefBossBombFire = *assets.LoadTemplate("Particles/BossBombFire");
    auto& roof = Scene().CreateObject("Roof");
    roof.GetTransform().SetPosition({0, -0.5f, 0});
    roof.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
    playerTemplate = std::move(*assets.ParseTemplate("player", R"({"name": "Player",
      "behaviours": [{"type": "PlayerHandler", "fields": {"_receiveBulletDamageTransform": "BulletTarget"}}],
      "children": [{"name": "Body", "tag": "Player", "layer": 2, "transform": {"position": [0, 0.9, 0]},
                    "behaviours": [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "isTrigger": true}}]},
                   {"name": "BulletTarget", "transform": {"position": [0, 1.4, 0.2]}}]})"));
    engine::GameObject& playerObject = playerTemplate->Spawn(Scene());
    player = playerObject.GetComponent<PlayerHandler>();
    Bind(*player);
    chest = playerObject.GetTransform().Find("BulletTarget");
    player->PlayerDead.Subscribe([this] { ++deaths; });
    events.OnEnemyFreezed.Subscribe([this](IHittable&) { ++freezeReports; });
    events.OnEnemyDestroyed.Subscribe([this](IHittable&) { ++destroyReports; });
  }

  // A level whose first stage holds one copy of `templatePath` at each position, facing the
  // player, injected as the scene container injects them; the level is started unless `start` is false
  // (the enemies then stand idle).
  std::vector<EnemyHandler*> StartLevelWith(const std::vector<engine::Vec3>& positions,
                                            const std::string& templatePath = "Enemies/Enemy", bool start = true) {
    std::vector<Placement> placements;
    for (const engine::Vec3& p : positions) placements.push_back({templatePath, p});
    std::vector<EnemyHandler*> out;
    for (engine::GameObject* g : StartLevelWithKinds(placements, start)) out.push_back(g->GetComponent<EnemyHandler>());
    return out;
  }

  struct Placement {
    std::string templatePath;
    engine::Vec3 position;
  };
  // As StartLevelWith, for any enemy kinds; the spawned roots in order.
  std::vector<engine::GameObject*> StartLevelWithKinds(const std::vector<Placement>& placements, bool start = true) {
    auto& root = Scene().CreateObject("Level");
    root.SetActive(false);
    Level& level = root.AddComponent<Level>();
    auto& s1 = Scene().CreateObject("Stage1", &root.GetTransform());
    s1.AddComponent<Stage>();
    Scene().CreateObject("StartPoint", &s1.GetTransform()).AddComponent<StartStagePoint>();
    auto& s2 = Scene().CreateObject("Stage2", &root.GetTransform());
    s2.AddComponent<Stage>()._isItEndStage = true;
    Scene().CreateObject("StartPoint", &s2.GetTransform()).AddComponent<StartStagePoint>();
    std::vector<engine::GameObject*> out;
    for (const Placement& p : placements) {
      auto tmpl = assets.LoadTemplate(p.templatePath);
      engine::Vec3 look = -p.position;
      look.y = 0;
      out.push_back(&(*tmpl)->Spawn(Scene(), p.position, engine::LookRotation(look), &s1.GetTransform()));
    }
    root.SetActive(true);
    // The copies were injected as they were spawned; the level and its stages are built here.
    run.InjectOne(level);
    for (Stage* s : root.GetComponentsInChildren<Stage>(true)) run.InjectOne(*s);
    levelManager->InitializeWith(level);
    if (start) levelManager->StartLevel();
    return out;
  }

  PlayerHandler* player = nullptr;
  engine::Transform* chest = nullptr;  // where bombs aim
  std::unique_ptr<engine::Template> playerTemplate;
  int deaths = 0, freezeReports = 0, destroyReports = 0;
};

}  // namespace coldsnap::test
