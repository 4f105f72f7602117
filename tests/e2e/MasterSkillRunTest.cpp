// The whole game headless with the built-in player: a won level opens the reward cards, the player
// turns one, claims the others, continues; the next level's skill button arms, one tap uses the
// skill and the level is won. The analytics lines land in events.jsonl.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/services/Analytics.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

TEST(MasterSkillRun, TheBuiltInPlayerPicksACardArmsItsSkillUsesItAndWins) {
  test::TempDir dir;
  {
    engine::Runtime runtime;
    auto& app = runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    auto& prefs = runtime.Emplace<engine::Preferences>(app.PreferencesPath());
    prefs.SetInt("_levelIndex", 2);
    LevelManager::SetFirstLevelCompleted(false);
    engine::LogCapture log;
    engine::AppOptions options;
    options.autoplay = engine::AutoplayMode::Win;
    ASSERT_TRUE(GameBoot::Start(runtime, options));
    auto* player = runtime.Find<AutoplayPlayer>();
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 60 * 240 && prefs.GetInt("_levelIndex") < 4; ++i) runtime.Frame(1.0f / 60);
    EXPECT_EQ(prefs.GetInt("_levelIndex"), 4) << "levels 3 and 4 won";
    EXPECT_EQ(player->LevelsLost(), 0);
    // Level 4 (index 3) began with the cards and was played with the skill they gave.
    int level4 = -1, skill = -1, level5 = -1;
    for (int i = 0; i < static_cast<int>(log.Lines().size()); ++i) {
      const std::string& line = log.Lines()[static_cast<std::size_t>(i)];
      if (line.find("Level Start => 4001") != std::string::npos && level4 < 0) level4 = i;
      if (line.find("SkillBase => ") != std::string::npos && line.find(" used") != std::string::npos && skill < 0) skill = i;
      if (line.find("Level Start => 5001") != std::string::npos && level5 < 0) level5 = i;
    }
    ASSERT_GE(level4, 0);
    EXPECT_GT(skill, level4) << "no skill was used in level 4";
    if (level5 >= 0) {
      EXPECT_LT(skill, level5);
    }
    EXPECT_FALSE(log.Contains("[E]"));
    bool cards = false, gold = false;
    for (const std::string& line : dir.Lines("events.jsonl")) {
      cards |= line.find(R"("name":"reward_cards","parameters":{"level_id":"4001"})") != std::string::npos;
      gold |= line.find(R"("name":"gold_skill","parameters":{"level_id":3,"balance":)") != std::string::npos;
    }
    EXPECT_TRUE(cards);
    EXPECT_TRUE(gold) << "the claimed gold cards";
  }
  Halvex::Analytics::Configure("", Halvex::ServiceSettings{});
}

}  // namespace
}  // namespace coldsnap
