/*
 * Checks how a level runs from its start to a win or a failure and what it sends to analytics,
 * then the parts around it: the template an index loads, the stored index, the stages and the
 * scene lighting. The flow tests build a level in code, start it, freeze the current stage's
 * important hittables and run frames, because the next stage and the finish come after a pause.
 * Results are read from the analytics lines, the captured log, event subscriptions and the
 * preferences, all held by one fixture per scenario, so no state passes from one to the next.
 */
#include "game/levels/LevelManager.hpp"

#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

#include "engine/render/Camera.hpp"
#include "game/levels/ChopperAB.hpp"
#include "engine/render/RenderSettings.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace coldsnap {
namespace {

using test::LevelFixture;
using test::StageLayout;
using Lines = std::vector<std::string>;

// The index is first reduced to a position of 0 to 69, and the file number is that position plus
// one: 123 gives 53 and so Level_54. A negative index wraps from the top, so -3 gives 67 and
// Level_68. The bonus rule looks at the position too, and position 0 is exempt: 75 falls on 5 and
// loads the bonus level, while 70 and 140 fall on 0 and load Level_1_B. The suffix ends after
// position 29.
TEST(LevelManagerTemplates, EveryIndexMapsIntoTheCycleOfSeventyAndTheBonusLevel) {
  struct Case {
    int index;
    const char* path;
  };
  for (const Case c : {Case{0, "Levels/AllLevels/Roof/Level_1_B"}, Case{4, "Levels/AllLevels/Roof/Level_5_B"},
                       Case{5, "Levels/AllLevels/Roof/Level_Bonus"}, Case{29, "Levels/AllLevels/Roof/Level_30_B"},
                       Case{30, "Levels/AllLevels/Roof/Level_Bonus"}, Case{31, "Levels/AllLevels/Roof/Level_32"},
                       Case{69, "Levels/AllLevels/Roof/Level_70"}, Case{70, "Levels/AllLevels/Roof/Level_1_B"},
                       Case{75, "Levels/AllLevels/Roof/Level_Bonus"}, Case{123, "Levels/AllLevels/Roof/Level_54"},
                       Case{140, "Levels/AllLevels/Roof/Level_1_B"}, Case{-3, "Levels/AllLevels/Roof/Level_68"}}) {
    EXPECT_EQ(LevelManager::TemplatePathFor(c.index, true), c.path) << c.index;
  }
  // Without bonus levels the multiples of five load their own numbers.
  EXPECT_EQ(LevelManager::TemplatePathFor(30, false), "Levels/AllLevels/Roof/Level_31");
  // Test mode replaces the number; the suffix still follows the cycle position; bonus still wins.
  EXPECT_EQ(LevelManager::TemplatePathFor(2, true, true, 44), "Levels/AllLevels/Roof/Level_44_B");
  // Position 40 is a multiple of five, so the bonus level is chosen even though a test number is
  // given.
  EXPECT_EQ(LevelManager::TemplatePathFor(40, true, true, 44), "Levels/AllLevels/Roof/Level_Bonus");
}

// An id is the level number times 1000 plus the stage number, so index 0 with three fight stages
// gives 1001 to 1003, and the appended end stage gives 1004. Clearing a fight stage sends its
// success and then the start of the following id.
TEST(LevelManagerFlow, AWonLevelOfThreeFightStagesSendsEachIdOnce) {
  LevelFixture f;
  Level& level = f.Build({{2}, {1}, {3}});
  int completed = 0, indexSeen = -1;
  f.events.OnLevelCompleted.Subscribe([&](Level&, bool won) {
    completed += won;
    indexSeen = f.manager->LevelIndex();
  });
  f.manager->StartLevel();
  for (int stage = 0; stage < 3; ++stage) {
    f.FreezeCurrentStage();
    // 0.6 s outlasts the pause between stages of an ordinary level, so the next turn of the loop
    // finds the next stage running.
    f.Run(0.6f);
  }
  EXPECT_TRUE(level.IsItEndStage());
  // The gameplay panel's countdown and the last shattered enemy may both end the level.
  f.manager->LevelSuccess();
  f.manager->LevelSuccess();
  f.manager->LevelFail();
  // The finish comes about 1 s after the win. Running past it lets a second finish, caused by the
  // repeated calls above, show up as a completed count of 2.
  f.Run(1.1f);
  EXPECT_EQ(f.AnalyticsLines(), (Lines{"level_started 1001", "level_succeeded 1001", "level_started 1002",
                                       "level_succeeded 1002", "level_started 1003", "level_succeeded 1003",
                                       "level_started 1004", "level_succeeded 1004"}));
  EXPECT_TRUE(f.log.Contains("Level Start => 1001"));
  EXPECT_TRUE(f.log.Contains("Level Success => 1004"));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(indexSeen, 1);  // advanced before the event
  EXPECT_EQ(f.prefs->GetInt("_levelIndex"), 1);
  EXPECT_TRUE(LevelManager::FirstLevelCompleted());
  // The index already stands at 1 here, yet the balance id still names the last stage of the level
  // just won instead of one in the 2000s.
  EXPECT_EQ(f.manager->GetLevelIdForBalanceEvent(f.manager->LevelIndex()), "1004");
}

// A whole number stored under the wrong type keeps its value and is rewritten as an integer, so
// the text "11" and the float 11.0 both read 11. What can't be taken as a whole index, such as
// 11.5 or words, reads 0, as a negative one does, and a value above the maximum is cut to it. An
// absent key reads 0 too but counts as no damage, so nothing is logged.
TEST(LevelManagerIndex, ADamagedStoredIndexIsRepairedLoggedAndKeptAside) {
  struct Case {
    const char* what;
    std::function<void(engine::Preferences&)> store;
    int read;
    bool repaired;
  };
  const std::vector<Case> cases = {
      {"int", [](auto& p) { p.SetInt("_levelIndex", 11); }, 11, false},
      {"absent", [](auto&) {}, 0, false},
      {"text", [](auto& p) { p.SetString("_levelIndex", "11"); }, 11, true},
      {"float", [](auto& p) { p.SetFloat("_levelIndex", 11.0f); }, 11, true},
      {"fraction", [](auto& p) { p.SetFloat("_levelIndex", 11.5f); }, 0, true},
      {"words", [](auto& p) { p.SetString("_levelIndex", "eleven\nforged line"); }, 0, true},
      {"negative", [](auto& p) { p.SetInt("_levelIndex", -5); }, 0, true},
      {"top", [](auto& p) { p.SetInt("_levelIndex", 2147483647); }, LevelManager::kMaxLevelIndex, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    // A fresh directory for each case keeps the count of set-aside files below from including
    // those of earlier cases.
    engine::Preferences prefs(dir.File("prefs.json"));
    c.store(prefs);
    engine::LogCapture log;
    EXPECT_EQ(LevelManager::ReadStoredLevelIndex(prefs), c.read);
    EXPECT_EQ(log.Contains("\"_levelIndex\" holds"), c.repaired);
    if (!c.repaired) continue;
    EXPECT_TRUE(log.Contains(prefs.FilePath()));
    // Written back as a plain integer, so the next read is clean and the warning is not repeated.
    EXPECT_EQ(prefs.ReadIntOfAnyType("_levelIndex").exact, true);
    EXPECT_EQ(prefs.GetInt("_levelIndex"), c.read);
    // The damaged value is kept in a file beside the preferences, told apart by its name. Exactly
    // one is expected: none would lose the player's old data, and more would mean the repair ran
    // again.
    int keptFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      keptFiles += e.path().filename().string().find(".levelindex-") != std::string::npos;
    EXPECT_EQ(keptFiles, 1);
  }
}

// Index 4 is level 5, so the ids run from 5001. The failure is sent for the stage being played,
// 5003, followed by a balance line with the gold held at that moment, 70. Once the level has
// failed, a second failure, a late success and a late freeze must all send nothing.
TEST(LevelManagerFlow, AFailAtTheThirdStageReportsItsIdAndTheGold) {
  LevelFixture f;
  f.prefs->SetInt("_levelIndex", 4);
  f.user->AddGold(70);
  f.Build({{1}, {1}, {2}, {1}});
  f.manager->StartLevel();
  f.FreezeCurrentStage();
  f.Run(0.6f);
  f.FreezeCurrentStage();
  f.Run(0.6f);
  auto* third = f.hittables[2][0];
  f.manager->EnemyFreezed(*third);  // one of two: the stage stays open
  f.manager->LevelFail();
  f.manager->LevelFail();
  f.manager->LevelSuccess();
  // The beam held through the blow freezes the stage's last enemy: the stage is not cleared after it
  // (no "level_succeeded 5003", no next stage under the fail panel).
  f.manager->EnemyFreezed(*f.hittables[2][1]);
  // 2 s is longer than both the pause between stages and the delay before a finish, so a wrongly
  // scheduled step would have happened by the checks below.
  f.Run(2);
  EXPECT_EQ(f.AnalyticsLines(), (Lines{"level_started 5001", "level_succeeded 5001", "level_started 5002",
                                       "level_succeeded 5002", "level_started 5003", "level_failed 5003",
                                       "level_fail_balance 70 5003"}));
  EXPECT_TRUE(f.log.Contains("Level Fail => 5003"));
  EXPECT_EQ(f.prefs->GetInt("_levelIndex"), 4);  // a failure keeps the index
  EXPECT_FALSE(LevelManager::FirstLevelCompleted());
  // Every fight stage disables itself on a failure, the ones not reached yet too.
  EXPECT_EQ(f.hittables[2][1]->disabled, 1);
  // The fourth stage was never started, so this call can only come from the failure itself.
  EXPECT_EQ(f.hittables[3][0]->disabled, 1);
}

// Calls the event methods directly, without the guards of LevelSuccess and LevelFail, to show that
// duplicates are dropped by id and kind. A success is therefore still sent for 1001 after its
// failure, and the second success passes because its id has become 1002.
TEST(LevelManagerFlow, DuplicateLevelEventsAreDropped) {
  LevelFixture f;
  f.Build({{1}});
  f.manager->LevelStartEvent();
  f.manager->LevelStartEvent();
  f.manager->LevelFailEvent();
  f.manager->LevelFailEvent();
  f.manager->LevelSuccessEvent();
  f.manager->LevelSuccessEvent();  // a new id: the first success advanced the stage event index
  EXPECT_EQ(f.AnalyticsLines(), (Lines{"level_started 1001", "level_failed 1001", "level_fail_balance 0 1001",
                                       "level_succeeded 1001", "level_succeeded 1002"}));
  EXPECT_EQ(f.log.Count("Level Start => 1001"), 1);
}

// The run times add up to checkpoints at 0.45, 0.55, 1.30 and 1.40 s after the stage is cleared.
// An ordinary level opens its second stage between the first two, a flying enemy level between the
// last two. The count starts at 1 because StartLevel starts the first stage.
TEST(LevelManagerFlow, PauseBetweenStagesIsLongerOnFlyingEnemyLevels) {
  for (const bool flying : {false, true}) {
    SCOPED_TRACE(flying);
    LevelFixture f;
    f.Build({{1}, {1}}, flying);
    int started = 0;
    f.events.OnStageStarted.Subscribe([&](Stage&) { ++started; });
    f.manager->StartLevel();
    f.FreezeCurrentStage();
    f.Run(0.45f);
    EXPECT_EQ(started, 1);
    f.Run(0.1f);
    EXPECT_EQ(started, flying ? 1 : 2);
    f.Run(0.75f);
    EXPECT_EQ(started, flying ? 1 : 2);
    f.Run(0.1f);
    EXPECT_EQ(started, 2);
  }
}

// The stage has two important hittables and one other. Freezing the two is enough to reach the end
// stage, whose event carries Stage2, the one the fixture appended. Shattering the same two then
// ends the level without a call to LevelSuccess; the unimportant third is waited for in neither
// phase.
TEST(LevelManagerFlow, TheLastFrozenStageOpensTheDestroyPhaseAndShatteringEndsTheLevel) {
  LevelFixture f;
  f.Build({{2, 1}});
  std::vector<std::string> seen;
  f.events.OnLevelFreezeCompleted.Subscribe([&](Stage& s) { seen.push_back("freeze completed " + s.Name()); });
  f.events.OnAllEnemiesDestroyed.Subscribe([&] { seen.push_back("all destroyed"); });
  f.events.OnLevelCompleted.Subscribe([&](Level&, bool won) { seen.push_back(won ? "won" : "lost"); });
  f.manager->StartLevel();
  f.FreezeCurrentStage();
  EXPECT_EQ(seen, (Lines{"freeze completed Stage2"}));
  f.manager->EnemyDestroyed(*f.hittables[0][0]);
  EXPECT_EQ(seen.size(), 1u);  // one frozen enemy still awaits the fire hand
  f.manager->EnemyDestroyed(*f.hittables[0][1]);
  EXPECT_EQ(seen, (Lines{"freeze completed Stage2", "all destroyed"}));
  f.Run(0.95f);
  EXPECT_EQ(seen.size(), 2u);  // no helicopter in this level: finishes after 1 s
  f.Run(0.1f);
  EXPECT_EQ(seen.back(), "won");
}

// Each case checks 0.05 s before and after its expected time, using the advanced level index as
// the sign of the finish. A forced finish takes about 1 s and walking to the finish about 0.6 s.
// The end stage is passed in with its flags, so the fixture appends none.
TEST(LevelManagerFlow, EndStageFlagsChooseHowAWonLevelFinishes) {
  struct Case {
    bool force, walk;
    float finishesAfter;
  };
  for (const Case c : {Case{true, false, 1.0f}, Case{false, true, 0.6f}}) {
    SCOPED_TRACE(c.finishesAfter);
    LevelFixture f;
    f.Build({{1}, StageLayout{0, 0, true, c.force, c.walk}});
    f.manager->StartLevel();
    f.FreezeCurrentStage();
    f.manager->LevelSuccess();
    f.Run(c.finishesAfter - 0.05f);
    EXPECT_EQ(f.manager->LevelIndex(), 0);
    f.Run(0.1f);
    EXPECT_EQ(f.manager->LevelIndex(), 1);
  }
}

TEST(LevelManagerFlow, AChopperSwitchOnTheEndStageFinishesAfterAPause) {
  LevelFixture f;
  Level& level = f.Build({{1}});
  // Stage indices start at 0, so with one fight stage this is the appended end stage.
  Stage& end = *level.GetStage(1);
  end.GetGameObject().AddComponent<ChopperAB>();
  f.Run(0.02f);  // it takes effect when it starts
  EXPECT_TRUE(end.ForceToFinish());
  f.manager->StartLevel();
  f.FreezeCurrentStage();
  f.manager->LevelSuccess();
  f.Run(1.05f);
  EXPECT_EQ(f.manager->LevelIndex(), 1);
  EXPECT_FALSE(f.log.Contains("no helicopter stage"));
}

// The rule asks for more than one stage, and the manager's count leaves out the end stage, so two
// fight stages satisfy it in both cases. What decides is the policy type: without InterStage
// nothing is shown even though the rule holds. The ad comes as soon as the stage is cleared, so no
// frames are run.
TEST(LevelManagerFlow, StageCompletedInterstitialOnlyUnderTheBetweenStagesPolicy) {
  for (const bool interStage : {false, true}) {
    SCOPED_TRACE(interStage);
    LevelFixture f;
    if (interStage) f.interstitial.SetIntersititialType(IntersititialType::InterStage);
    f.interstitial.SetInterStageRule([&] { return f.manager->GetStageCount() > 1; });
    f.Build({{1}, {1}});
    f.manager->StartLevel();
    f.FreezeCurrentStage();  // stage event index becomes 2 = the fight stage count
    EXPECT_EQ(f.run.Ads().ShownInterstitialCount(), interStage ? 1 : 0);
    EXPECT_EQ(f.log.Contains("level_inter_stage"), interStage);
  }
}

// The speed rises as the stage empties: 2.5 with four left, 3.0 with two and 3.7 with one. The
// stage is called directly, so the manager does not move on to the next one. EnemyFreezed returns
// true only for the call that clears the stage.
TEST(Stages, EnemySpeedFollowsHowManyRemain) {
  LevelFixture f;
  f.Build({{4}, {1}});
  Stage& stage = *f.manager->GetCurrentLevel()->GetCurrentStage();
  auto& enemies = f.hittables[0];
  f.manager->StartLevel();
  EXPECT_FLOAT_EQ(enemies[3]->GetMovementSpeed(), 2.5f);
  EXPECT_FALSE(stage.EnemyFreezed(*enemies[0]));
  EXPECT_FALSE(stage.EnemyFreezed(*enemies[0]));  // already gone: false, nothing changes
  EXPECT_FALSE(stage.EnemyFreezed(*f.hittables[1][0]));  // another stage's
  EXPECT_FALSE(stage.EnemyFreezed(*enemies[1]));
  EXPECT_FLOAT_EQ(stage.GetMovementSpeedOfEnemies(), 3.0f);
  stage.EnableStage();
  // Enabling the stage again hands the speed for two remaining enemies to the hittables
  // themselves.
  EXPECT_FLOAT_EQ(enemies[3]->GetMovementSpeed(), 3.0f);
  EXPECT_FALSE(stage.EnemyFreezed(*enemies[2]));
  EXPECT_FLOAT_EQ(stage.GetMovementSpeedOfEnemies(), 3.7f);
  // A projectile keeps the stage open.
  stage.RangedEnemyFiredProjectile(*f.hittables[1][0]);
  // The other stage's hittable now stands in for a projectile. Once registered it counts as
  // remaining, so freezing the last enemy does not clear the stage, and freezing the projectile
  // does. Before registration the same object was refused as a stranger.
  EXPECT_FALSE(stage.EnemyFreezed(*enemies[3]));
  EXPECT_TRUE(stage.EnemyFreezed(*f.hittables[1][0]));
}

TEST(Stages, OnlyTheFirstStagesHittablesAreVisibleUntilPrepared) {
  LevelFixture f;
  f.Build({{2, 1}, {1, 1}});
  EXPECT_TRUE(f.hittables[0][0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(f.hittables[1][0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(f.hittables[1][1]->GetGameObject().ActiveSelf());  // only important ones are hidden
  // Hidden hittables are initialized during the build as well, before their stage is reached.
  EXPECT_EQ(f.hittables[1][0]->initialized, 1);
  f.manager->StartLevel();
  EXPECT_EQ(f.hittables[0][0]->enabled, 1);
  // The third hittable is not important for the stage, yet it is enabled and disabled together
  // with the rest.
  EXPECT_EQ(f.hittables[0][2]->enabled, 1);
  f.FreezeCurrentStage();
  EXPECT_EQ(f.hittables[0][2]->disabled, 1);
  f.Run(0.6f);
  EXPECT_TRUE(f.hittables[1][0]->GetGameObject().ActiveSelf());
  // This is the speed for a single remaining enemy: the unimportant hittable beside it is not
  // counted.
  EXPECT_FLOAT_EQ(f.hittables[1][0]->GetMovementSpeed(), 3.7f);
  EXPECT_EQ(f.hittables[1][0]->enabled, 1);
}

TEST(Levels, EndStageIsNeverEnabledButReportsItsCompletion) {
  LevelFixture f;
  Level& level = f.Build({{1}});
  f.manager->StartLevel();
  f.FreezeCurrentStage();
  ASSERT_TRUE(level.IsItEndStage());
  // The counters are subscribed after the fight stage is over, so they see just the end stage.
  // Disabling it raises the completed event but drops the action passed in, which on a fight stage
  // would lead onwards.
  int started = 0, completed = 0, actions = 0;
  f.events.OnStageStarted.Subscribe([&](Stage&) { ++started; });
  f.events.OnStageCompleted.Subscribe([&](Stage&) { ++completed; });
  level.EnableStage();
  level.DisableStage([&] { ++actions; });
  EXPECT_EQ(started, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(level.GetCurrentStageIndex(), 1);
  EXPECT_EQ(level.GetStageCount(), 2);
  // The level counts its end stage and the manager does not, hence 2 and 1 for the same level.
  EXPECT_EQ(f.manager->GetStageCount(), 1);
}

// A frozen hittable has left the stage's list, so the pause no longer reaches it.
TEST(Levels, PauseReachesTheRemainingHittables) {
  LevelFixture f;
  f.Build({{2}});
  f.manager->EnemyFreezed(*f.hittables[0][0]);
  f.manager->PauseLevel(true);
  EXPECT_FALSE(f.hittables[0][0]->paused);
  EXPECT_TRUE(f.hittables[0][1]->paused);
}

TEST(SceneLighting, EachPresetReachesTheRenderSettingsAndTheCamera) {
  LevelFixture f;
  auto& camObject = f.Scene().CreateObject("Main Camera");
  auto& camera = camObject.AddComponent<engine::Camera>();
  f.Container().BindInstance(camera);
  // The fixture injected the manager before this camera existed, so it is injected again to
  // receive it.
  f.run.InjectOne(*f.lighting);
  f.lighting->SetupScene(false);
  auto& rs = f.rt.Get<engine::RenderSettings>();
  EXPECT_EQ(rs.fogMode, engine::FogMode::Linear);
  EXPECT_FLOAT_EQ(rs.fogStartDistance, 30);
  EXPECT_FLOAT_EQ(rs.fogEndDistance, 120);
  EXPECT_NEAR(rs.fogColor.g * 255, 116, 1e-3);
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 300);
  ASSERT_NE(rs.skybox, nullptr);
  // Copied by value, because rs is a reference and will show the second preset's density after the
  // next call.
  const float density = rs.fogDensity;

  f.lighting->SetupScene(true);
  EXPECT_EQ(rs.fogMode, engine::FogMode::ExponentialSquared);
  EXPECT_FLOAT_EQ(rs.fogDensity, 0.0035f);
  EXPECT_NE(density, rs.fogDensity);
  EXPECT_FLOAT_EQ(rs.fogStartDistance, 30);  // left as it was
  EXPECT_FLOAT_EQ(rs.fogColor.r * 255, 176);
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 600);
}

// The camera is an optional dependency: injection and both presets have to work without one.
TEST(SceneLighting, ASceneWithoutACameraStillGetsItsFog) {
  LevelFixture f;
  f.run.InjectOne(*f.lighting);  // no camera bound
  f.lighting->SetupScene(true);
  auto& rs = f.rt.Get<engine::RenderSettings>();
  EXPECT_EQ(rs.fogMode, engine::FogMode::ExponentialSquared);
  f.lighting->SetupScene(false);
  EXPECT_EQ(rs.fogMode, engine::FogMode::Linear);
}

// A spawned level's look reaches the scene's lighting manager through the scene container.
TEST(SceneLighting, ASpawnedLevelNamesItsLook) {
  LevelFixture f;
  f.lighting->SetupScene(true);
  auto level = f.assets.ParseTemplate("Roof", R"({"name": "Roof", "inject": true,
    "behaviours": [{"type": "LevelLightingLook", "fields": {"_look": "Dusk"}}]})");
  ASSERT_TRUE(level) << level.Error();
  (*level)->Spawn(f.Scene());
  // Two frames give the spawned behaviour time to start and pass its look on.
  f.Run(0.02f);
  EXPECT_EQ(f.lighting->AppliedLook(), SceneLightingManager::FindLook("Dusk"));
}

// A look replaces the sun, ambient and fog colours and leaves fog mode and density to the preset.
// The manager remembers it, so a repeated setup lays it over again, while a manager that was given
// no look must return to the default colours.
TEST(SceneLighting, ALevelsLookLiesOverThePresetAndTheNextSceneStartsFromTheDefaults) {
  LevelFixture f;
  f.lighting->SetupScene(true);
  auto& rs = f.rt.Get<engine::RenderSettings>();
  const engine::RenderSettings defaults;
  EXPECT_EQ(rs.sunColor, defaults.sunColor);
  ASSERT_TRUE(f.lighting->ApplyLook("Dusk"));
  const LightingLook& dusk = *SceneLightingManager::FindLook("Dusk");
  EXPECT_EQ(rs.sunColor, dusk.sunColor);
  EXPECT_EQ(rs.ambientSky, dusk.ambientSky);
  EXPECT_EQ(rs.fogColor, dusk.fogColor);
  EXPECT_EQ(rs.fogMode, engine::FogMode::ExponentialSquared) << "fog mode and density stay the preset's";
  EXPECT_FLOAT_EQ(rs.fogDensity, 0.0035f);
  f.lighting->SetupScene(true);  // set up again: the look is laid over again
  EXPECT_EQ(rs.sunColor, dusk.sunColor);

  engine::LogCapture log;
  EXPECT_FALSE(f.lighting->ApplyLook("Midnight"));
  EXPECT_TRUE(log.Contains("Midnight"));
  EXPECT_EQ(rs.sunColor, dusk.sunColor) << "an unknown look changes nothing";

  LevelFixture next;  // another scene's manager on the same kind of settings
  // Starts the next scene with the dusk values already in its settings, so the default sun colour
  // below proves that SetupScene resets what an earlier look left behind.
  next.rt.Emplace<engine::RenderSettings>(rs);
  next.lighting->SetupScene(true);
  EXPECT_EQ(next.rt.Get<engine::RenderSettings>().sunColor, defaults.sunColor);
  // Looks differ from each other.
  std::set<float> intensities;
  for (const LightingLook& look : SceneLightingManager::Looks()) intensities.insert(look.sunIntensity);
  EXPECT_GE(intensities.size(), 4u);
}

}  // namespace
}  // namespace coldsnap
