// The authored level templates load, spawn injected, and play through headless with their
// stand-in hittables.
#include <gtest/gtest.h>

#include "engine/di/Container.hpp"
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
  for (const Case c : {Case{0, 2, false, false}, Case{1, 3, false, false}, Case{2, 3, false, false},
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

TEST(LevelTemplates, TheFirstLevelPlaysThroughHeadlessToSuccess) {
  InjectedLevelFixture f;
  f.manager->Initialize(true);
  bool won = false;
  f.events.OnLevelCompleted.Subscribe([&](Level&, bool success) { won = success; });
  f.manager->StartLevel();
  f.Run(15, 1.0f / 60);
  EXPECT_TRUE(won);
  EXPECT_EQ(f.prefs->GetInt("_levelIndex"), 1);
  EXPECT_EQ(f.AnalyticsLines(),
            (std::vector<std::string>{"level_started 1001", "level_succeeded 1001", "level_started 1002",
                                      "level_succeeded 1002", "level_started 1003", "level_succeeded 1003"}));
}

}  // namespace
}  // namespace coldsnap
