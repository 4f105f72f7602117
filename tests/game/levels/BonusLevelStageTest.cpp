// The bonus level from its template: choppers spawn on the spawn line at the spawn rate, the timer
// counts the stage down and the level is won when it runs out; destroyed choppers are counted.
#include "game/levels/BonusLevelStage.hpp"

#include <gtest/gtest.h>

#include "engine/di/Container.hpp"
#include "engine/ui/Text.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/BonusChopperParts.hpp"
#include "tests/game/levels/LevelFixture.hpp"

namespace coldsnap {
namespace {

// 1/64 s frames add up exactly, so "the first frame past 1 s" is frame 65 and not a rounding matter.
constexpr float kFrame = 1.0f / 64;

struct BonusFixture : test::LevelFixture {
  BonusFixture() {
    container.BindInstance(events);
    container.BindInstance(*manager);
    container.BindInstance(*lighting);
    prefs->SetInt("_levelIndex", 5);
    manager->Initialize(true);
    level = manager->GetCurrentLevel();
    bonus = level ? level->GetStage(0)->GetBonusLevelStage() : nullptr;
    events.OnLevelCompleted.Subscribe([this](Level&, bool success) { completed += success ? 1 : 100; });
    events.OnBonusLevelStarted.Subscribe([this] { ++started; });
    rt.Frame(kFrame);  // the stage starts: the timer label exists
  }
  engine::Container container{nullptr, &rt.ActiveScene()};
  Level* level = nullptr;
  BonusLevelStage* bonus = nullptr;
  int completed = 0, started = 0;
};

TEST(BonusLevelStage, ChoppersSpawnOneAtATimeALittleOverEachSecondOnTheSpawnLine) {
  BonusFixture f;
  ASSERT_NE(f.bonus, nullptr);
  ASSERT_TRUE(f.level->IsBonusLevel());
  EXPECT_TRUE(f.level->GetStage(0)->IsItBonusLevel());
  f.manager->StartLevel();
  EXPECT_EQ(f.started, 1);
  std::vector<int> spawnFrames;
  std::size_t alive = 0;
  for (int frame = 1; frame <= 64 * 5; ++frame) {
    f.rt.Frame(kFrame);
    ASSERT_LE(f.bonus->BonusChoppers.size(), alive + 1) << "two choppers in frame " << frame;
    if (f.bonus->BonusChoppers.size() > alive) spawnFrames.push_back(frame);
    alive = f.bonus->BonusChoppers.size();
  }
  // Past 1 s, never at it: frames 65, 130, 195, 260 (each count starts at the last spawn's frame).
  EXPECT_EQ(spawnFrames, (std::vector<int>{65, 130, 195, 260}));
  for (const auto& h : f.bonus->BonusChoppers) {
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->IsEnabled());
    const engine::Vec3 p = h->GetTransform().Position();
    // The line runs from x -18 to -12 at z 22, 6 m up ± 1.5; the choppers fly along +X at 6 m/s.
    EXPECT_NEAR(p.z, 22, 0.01f);
    EXPECT_GE(p.y, 4.5f - 0.01f);
    EXPECT_LE(p.y, 7.5f + 0.01f);
    EXPECT_GT(p.x, -18.01f);
  }
  EXPECT_FALSE(f.log.Contains("[E]"));
}

TEST(BonusLevelStage, TheTimerCountsDownFromThirtyAndTheLevelIsWonOnTheFirstFramePastIt) {
  BonusFixture f;
  ASSERT_NE(f.bonus, nullptr);
  ASSERT_NE(f.bonus->TimerText(), nullptr);
  EXPECT_EQ(f.bonus->TimerText()->GetText(), "30.0");
  EXPECT_FALSE(f.bonus->TimerText()->GetGameObject().ActiveSelf());
  f.manager->StartLevel();
  EXPECT_TRUE(f.bonus->TimerText()->GetGameObject().ActiveSelf());
  f.Run(10, kFrame);
  EXPECT_EQ(f.bonus->TimerText()->GetText(), "20.0");
  f.Run(20, kFrame);  // 30 s counted exactly: not more than the duration yet
  EXPECT_EQ(f.completed, 0);
  EXPECT_EQ(f.bonus->TimerText()->GetText(), "0.0");
  f.rt.Frame(kFrame);
  EXPECT_EQ(f.completed, 1);
  EXPECT_EQ(f.bonus->TimerText()->GetText(), "0.0") << "the overshoot shows no negative time";
  EXPECT_FALSE(f.bonus->TimerText()->GetGameObject().ActiveSelf());
  EXPECT_EQ(f.prefs->GetInt("_levelIndex"), 6);
  EXPECT_EQ(f.AnalyticsLines(), (std::vector<std::string>{"level_started 6001", "level_succeeded 6001"}));
  // Complete once: no more spawns, no second success.
  const std::size_t choppers = f.bonus->BonusChoppers.size();
  f.Run(3, kFrame);
  EXPECT_EQ(f.completed, 1);
  EXPECT_EQ(f.bonus->BonusChoppers.size(), choppers);
}

TEST(BonusLevelStage, DestroyedChoppersAreCountedOnceAndLeaveTheList) {
  BonusFixture f;
  ASSERT_NE(f.bonus, nullptr);
  f.manager->StartLevel();
  f.Run(4.5f, kFrame);
  ASSERT_EQ(f.bonus->BonusChoppers.size(), 4u);
  int destroyedEvents = 0;
  f.events.OnEnemyDestroyed.Subscribe([&](IHittable&) { ++destroyedEvents; });
  std::vector<engine::Handle<BonusChopperHandler>> hit(f.bonus->BonusChoppers.begin(), f.bonus->BonusChoppers.begin() + 3);
  for (auto& h : hit) {
    // A fire bullet strikes one of the shown look's parts.
    auto& parts = *h->_bonusChopperParts[static_cast<std::size_t>(h->SelectedChopperTypeIndex())];
    parts.Hit(parts.GetTransform().Position());
  }
  hit[0]->Destruct();  // a second hit on a broken chopper does nothing
  EXPECT_EQ(f.bonus->DestroyedChopperAmount, 3);
  EXPECT_EQ(destroyedEvents, 3);
  EXPECT_EQ(f.bonus->BonusChoppers.size(), 1u);
}

TEST(BonusLevelStage, FormatsOneDigitAndNeverBelowZero) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case c : {Case{30, "30.0"}, Case{29.96f, "30.0"}, Case{0.04f, "0.0"}, Case{-0.01f, "0.0"}, Case{12.34f, "12.3"}})
    EXPECT_EQ(BonusLevelStage::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace coldsnap
