// The authored level templates load and spawn injected, with their ground enemies placed as the
// level says. (Playing them is the level check's and the end-to-end tests' part.)
#include <cmath>
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/enemies/RangedEnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/enemies/SimplePath.hpp"
#include "game/levels/EnemyStartSetup.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace coldsnap {
namespace {

using test::LevelFixture;

// The fixture's objects bound the way the gameplay scene's container binds them.
struct InjectedLevelFixture : LevelFixture {
  InjectedLevelFixture() {
    container.BindInstance(events);
    container.BindInstance(*manager);
    container.BindInstance(*lighting);
  }
  engine::Container container{nullptr, &rt.ActiveScene()};
};

TEST(LevelTemplates, TheFirstFiveIndicesAndTheBonusLevelSpawnWholeAndInjected) {
  struct Case {
    int index;
    int fightStages;
    bool boss, bonus;
  };
  for (const Case c : {Case{0, 1, false, false}, Case{1, 1, false, false}, Case{2, 1, false, false},
                       Case{3, 3, false, false}, Case{4, 2, true, false}, Case{5, 1, false, true}}) {
    SCOPED_TRACE(c.index);
    InjectedLevelFixture f;
    f.prefs->SetInt("_levelIndex", c.index);
    f.manager->Initialize(true);
    Level* level = f.manager->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(f.manager->GetStageCount(), c.fightStages);
    EXPECT_EQ(level->IsBossLevel(), c.boss);
    EXPECT_EQ(level->IsBonusLevel(), c.bonus);
    EXPECT_TRUE(level->GetStage(level->GetStageCount() - 1)->IsItEndStage());
    for (int s = 0; s < level->GetStageCount(); ++s) EXPECT_NE(level->GetStage(s)->GetStartStagePoint(), nullptr);
    // A bonus stage has no enemies: its choppers come from its spawner.
    EXPECT_EQ(level->GetStage(0)->IsItBonusLevel(), c.bonus);
    if (!c.bonus) {
      EXPECT_FALSE(level->GetStage(0)->Enemies().empty());
    }
    EXPECT_TRUE(f.lighting->HasBeenSetUp());
    EXPECT_FALSE(f.log.Contains("[E]"));
  }
}

TEST(LevelTemplates, AMissingTemplateIsReportedAndLeavesNoLevel) {
  InjectedLevelFixture f;
  f.prefs->SetInt("_levelIndex", 41);
  f.manager->_test = true;  // a number past the cycle has no template
  f.manager->_testLevelId = 99;
  f.manager->Initialize(true);
  EXPECT_EQ(f.manager->GetCurrentLevel(), nullptr);
  EXPECT_TRUE(f.log.Contains("Level_99"));
  f.manager->StartLevel();  // harmless without a level
}

TEST(LevelTemplates, EachEnemyTakesItsStartDelayPathAndLookFromItsPlacement) {
  // Level 12 has a start delay; 22 has an enemy walking in along a path.
  for (int number : {12, 22}) {
    SCOPED_TRACE(number);
    InjectedLevelFixture f;
    f.prefs->SetInt("_levelIndex", number - 1);
    f.manager->Initialize(true);
    Level* level = f.manager->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    int enemies = 0, delayed = 0, walkers = 0;
    std::set<std::string> skins;
    // The first stage's enemies; the others take their placement when their stage shows them.
    // Every kind takes its placement: ground enemies, throwers and flyers.
    for (EnemyStartSetup* setup : level->GetStage(0)->GetGameObject().GetComponentsInChildren<EnemyStartSetup>()) {
      engine::GameObject& g = setup->GetGameObject();
      ++enemies;
      float delay = -1;
      if (auto* e = g.GetComponent<EnemyHandler>()) {
        delay = e->_startDelay;
        walkers += static_cast<bool>(e->_startWalkPath);
        if (e->IsBoss()) continue;
      } else if (auto* t = g.GetComponent<RangedEnemyHandler>()) {
        delay = t->_startDelay;
      } else if (auto* fl = g.GetComponent<FlyingEnemyHandler>()) {
        delay = fl->_startDelay;
      }
      ASSERT_GE(delay, 0) << g.Name() << " is no enemy";
      EXPECT_FLOAT_EQ(delay, setup->_startDelay);
      delayed += delay > 0;
      std::vector<std::string> shown, held;
      for (const auto& h : g.GetComponent<EnemySkinSelector>()->FatSkins())
        if (h && h->GetGameObject().ActiveSelf()) shown.push_back(h->GetGameObject().Name());
      EXPECT_EQ(shown, std::vector<std::string>{setup->_skin});
      if (auto* weapons = g.GetComponent<EnemyWeaponSelector>()) {
        for (const auto& h : weapons->AllWeapons())
          if (h && h->GetGameObject().ActiveSelf()) held.push_back(h->GetGameObject().Name());
        EXPECT_EQ(held, std::vector<std::string>{setup->_weapon});
      }
      skins.insert(setup->_skin);
    }
    EXPECT_GE(enemies, 2);
    EXPECT_GT(delayed, 0);
    EXPECT_GT(skins.size(), 1u) << "enemies of one level look different";
    if (number == 22) {
      EXPECT_GT(walkers, 0);
    }
    EXPECT_FALSE(f.log.Contains("[E]"));
    EXPECT_FALSE(f.log.Contains("EnemyStartSetup"));
  }
}

TEST(LevelTemplates, APlacementWithAnUnknownSkinKeepsTheTemplatesAndSaysWhich) {
  InjectedLevelFixture f;
  engine::Assets assets;
  auto enemy = assets.LoadTemplate("Enemies/Enemy");
  ASSERT_TRUE(enemy);
  engine::LogCapture log;
  engine::GameObject& copy = (*enemy)->Spawn(f.Scene());
  copy.SetActive(false);  // the placement wakes with its object, as in a level's later stage
  auto& setup = copy.AddComponent<EnemyStartSetup>();
  setup._skin = "NoSuchSkin";
  setup._startDelay = -3;  // a negative wait is no wait
  copy.SetActive(true);
  EnemyHandler* e = copy.GetComponent<EnemyHandler>();
  EXPECT_FLOAT_EQ(e->_startDelay, 0);
  EXPECT_NE(e->SkinSelector()->SelectedSkinClass(), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchSkin"));
}

TEST(LevelTemplates, APlacementsFreezeScaleSetsHowLongEveryKindTakesToFreeze) {
  // Every kind takes the scale; a scale out of (0, 4] keeps the template's time and says which.
  for (const char* kind : {"Enemies/Enemy", "Enemies/RangedEnemy", "Enemies/FlyingEnemy"}) {
    for (const float scale : {0.5f, 0.0f, -1.0f, 5.0f, std::nanf("")}) {
      SCOPED_TRACE(std::string(kind) + " scale " + std::to_string(scale));
      InjectedLevelFixture f;
      engine::Assets assets;
      auto templ = assets.LoadTemplate(kind);
      ASSERT_TRUE(templ);
      engine::GameObject& plain = (*templ)->Spawn(f.Scene());
      engine::LogCapture log;
      engine::GameObject& copy = (*templ)->Spawn(f.Scene());
      copy.SetActive(false);
      copy.AddComponent<EnemyStartSetup>()._freezeScale = scale;
      copy.SetActive(true);
      // As the stage prepares its enemies.
      plain.GetComponent<EnemyBase>()->Initialize();
      copy.GetComponent<EnemyBase>()->Initialize();
      const float unscaled = plain.GetComponent<EnemyBase>()->MaxFreezeAmount;
      ASSERT_GT(unscaled, 0);
      const bool valid = scale > 0 && scale <= 4;
      EXPECT_FLOAT_EQ(copy.GetComponent<EnemyBase>()->MaxFreezeAmount, valid ? unscaled * scale : unscaled);
      EXPECT_EQ(log.Contains("_freezeScale"), !valid);
    }
  }
}

}  // namespace
}  // namespace coldsnap
