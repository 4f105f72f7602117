#pragma once
// A rooftop with ground enemies spawned from their templates into the first stage of a level, the
// real particle templates, a player stand-in at the origin and a roof that loose ice lands on.
// The headless scene tests and the line-up screenshot share it.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/PlayerHandler.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {

class EnemyScene : public FreezeFixture {
 public:
  EnemyScene() {
    particles->prefSnowFlake = *assets.LoadTemplate("Particles/SnowFlake");
    particles->prefDestroyedIce = *assets.LoadTemplate("Particles/DestroyedIce");
    particles->prefDestroyedBarrel = *assets.LoadTemplate("Particles/DestroyedBarrel");
    auto& roof = Scene().CreateObject("Roof");
    roof.GetTransform().SetPosition({0, -0.5f, 0});
    roof.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
    player = &Scene().CreateObject("Player").AddComponent<PlayerHandler>();
    player->PlayerDead.Subscribe([this] { ++deaths; });
    events.OnEnemyFreezed.Subscribe([this](IHittable&) { ++freezeReports; });
    events.OnEnemyDestroyed.Subscribe([this](IHittable&) { ++destroyReports; });
  }

  // A level whose first stage holds one copy of `templatePath` at each position, facing the
  // player, injected as the scene container injects them; the level is started unless `start` is false
  // (the enemies then stand idle).
  std::vector<EnemyHandler*> StartLevelWith(const std::vector<engine::Vec3>& positions,
                                            const std::string& templatePath = "Enemies/Enemy", bool start = true) {
    auto& root = Scene().CreateObject("Level");
    root.SetActive(false);
    Level& level = root.AddComponent<Level>();
    auto& s1 = Scene().CreateObject("Stage1", &root.GetTransform());
    s1.AddComponent<Stage>();
    Scene().CreateObject("StartPoint", &s1.GetTransform()).AddComponent<StartStagePoint>();
    auto& s2 = Scene().CreateObject("Stage2", &root.GetTransform());
    s2.AddComponent<Stage>()._isItEndStage = true;
    Scene().CreateObject("StartPoint", &s2.GetTransform()).AddComponent<StartStagePoint>();
    auto tmpl = assets.LoadTemplate(templatePath);
    std::vector<EnemyHandler*> out;
    for (const engine::Vec3& p : positions) {
      engine::Vec3 look = -p;
      look.y = 0;
      auto& g = (*tmpl)->Spawn(Scene(), p, engine::LookRotation(look), &s1.GetTransform());
      out.push_back(g.GetComponent<EnemyHandler>());
    }
    root.SetActive(true);
    level.Installer(events);
    for (Stage* s : root.GetComponentsInChildren<Stage>(true)) s->Installer(events);
    for (EnemyHandler* e : out) {
      e->Installer(shop.get(), particles, player, levelManager, &events, nullptr);
      for (auto* p : e->GetGameObject().GetComponentsInChildren<EnemyBodyPart>(true)) p->Installer(shop.get(), upgrades.get());
      for (auto* i : e->GetGameObject().GetComponentsInChildren<BodyIce>(true)) i->Installer(levelManager);
    }
    levelManager->InitializeWith(level);
    if (start) levelManager->StartLevel();
    return out;
  }

  PlayerHandler* player = nullptr;
  int deaths = 0, freezeReports = 0, destroyReports = 0;
};

}  // namespace coldsnap::test
