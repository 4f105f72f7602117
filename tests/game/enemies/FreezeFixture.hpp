#pragma once
// A gameplay scene in miniature for the freeze model: the record, a level manager, the catalogues'
// managers, a particle manager with a countable snow template, and enemies built in code from body
// parts with ice shells, composed through the run's containers as the game composes them (Bind
// adds a collaborator, Inject calls the Installers of a built tree).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/economy/UpgradeManager.hpp"
#include "game/enemies/BodyIce.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/SceneLightingManager.hpp"
#include "game/services/InterstitialController.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/support/TestRun.hpp"

namespace coldsnap::test {

// An enemy kind that only counts its destruction and the hits it takes.
class CountingEnemy : public EnemyBase {
 public:
  void DestroyEnemy() override {
    if (IsDead) return;
    EnemyBase::DestroyEnemy();
    ++destroyed;
  }
  void Hit(const engine::Vec3& p) override {
    ++hits;
    lastHit = p;
  }
  void TakeBodyPartHits() { _acceptsBodyPartHits = true; }
  int destroyed = 0, hits = 0;
  engine::Vec3 lastHit{0.0f};
};

class FreezeFixture {
 public:
  static constexpr float kDt = 1.0f / 64;  // exact in binary, so sums of frames are exact

  FreezeFixture() {
    run.project.BindInstance(*prefs);
    run.project.BindInstance(assets);
    run.project.BindInstance(*user);
    run.project.BindInstance(interstitial);
    auto& managers = Scene().CreateObject("Managers");
    lighting = &managers.AddComponent<SceneLightingManager>();
    levelManager = &managers.AddComponent<LevelManager>();
    particles = &managers.AddComponent<ParticleManager>();
    auto snow = assets.ParseTemplate("snow", R"({"name": "Snow"})");
    snowTemplate = std::move(*snow);
    particles->prefSnowFlake = snowTemplate.get();
    shop = std::make_unique<ShopManager>(*user, *levelManager, assets);
    upgrades = std::make_unique<UpgradeManager>(*user, *levelManager, assets);
    engine::Container& c = run.SceneContainer(Scene());
    c.BindInstance(events);
    c.BindFromScene<LevelManager>();
    c.BindFromScene<SceneLightingManager>();
    c.BindFromScene<ParticleManager>();
    c.BindInstance(*shop);
    c.BindInstance(*upgrades);
    run.Inject(managers);
  }

  // Binds `collaborator` (a behaviour of the scene, or an object the test owns) for what is
  // injected from now on.
  template <class T> void Bind(T& collaborator) { run.SceneContainer(Scene()).BindInstance(collaborator); }
  void Inject(engine::GameObject& root) { run.Inject(root); }

  engine::Scene& Scene() { return rt.ActiveScene(); }

  // An enemy at `position` with one part per entry of `parts`, `shells` shells each, every part
  // freezing completely in `freezeSeconds`.
  CountingEnemy& BuildEnemy(std::vector<BodyPartEnum> parts, int shells = 2, float freezeSeconds = 0.5f,
                            engine::Vec3 position = engine::Vec3(0.0f)) {
    auto& root = Scene().CreateObject("Enemy");
    root.GetTransform().SetPosition(position);
    root.SetActive(false);  // built whole, then woken, as a template copy is
    auto& enemy = root.AddComponent<CountingEnemy>();
    std::vector<EnemyBodyPart*> built;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      auto& po = Scene().CreateObject("Part" + std::to_string(i), &root.GetTransform());
      po.GetTransform().SetLocalPosition(engine::Vec3(0, 0.3f * static_cast<float>(i), 0));
      auto& part = po.AddComponent<EnemyBodyPart>();
      part.bodyPartEnum = parts[i];
      for (int s = 0; s < shells; ++s) {
        auto& so = Scene().CreateObject("Ice" + std::to_string(s), &po.GetTransform());
        so.GetTransform().SetLocalPosition(engine::Vec3(s == 0 ? 0.2f : -0.2f, 0.1f, 0));
        so.GetTransform().SetLocalScale(engine::Vec3(0.4f, 0.5f, 0.6f));
        so.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), iceMaterial);
        auto& rb = so.AddComponent<engine::Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        rb.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        part.bodyIces.emplace_back(so.AddComponent<BodyIce>());
      }
      enemy._enemyBodyParts.emplace_back(part);
      built.push_back(&part);
    }
    root.SetActive(true);
    Inject(root);
    run.InjectDouble(enemy);  // the test's own kind is not registered
    for (EnemyBodyPart* p : built) p->SetFreezingDuration(freezeSeconds);
    return enemy;
  }

  static EnemyBodyPart& Part(CountingEnemy& e, std::size_t i) { return *e._enemyBodyParts[i]; }

  void Frame() { rt.Frame(kDt); }

  int SnowCount() {
    int n = 0;
    rt.ActiveScene().Visit(true, [&](engine::GameObject& g) {
      if (g.Name() == "Snow" && !g.IsDestroying()) ++n;
      return true;
    });
    return n;
  }

  TempDir dir;
  TestRun run{dir.Path()};  // the run's services (ads, analytics into dir, haptics, run state)
  engine::Runtime rt;
  engine::Assets assets;
  std::unique_ptr<engine::Preferences> prefs = std::make_unique<engine::Preferences>(dir.File("prefs.json"));
  std::unique_ptr<UserDataManager> user = std::make_unique<UserDataManager>(*prefs);
  InterstitialController interstitial;
  GameEvents events;
  SceneLightingManager* lighting = nullptr;
  LevelManager* levelManager = nullptr;
  ParticleManager* particles = nullptr;
  std::unique_ptr<engine::Template> snowTemplate;
  std::unique_ptr<ShopManager> shop;
  std::unique_ptr<UpgradeManager> upgrades;
  std::shared_ptr<engine::Material> iceMaterial = std::make_shared<engine::Material>("Ice", engine::Shader::Ice);
  engine::LogCapture log;
};

}  // namespace coldsnap::test
