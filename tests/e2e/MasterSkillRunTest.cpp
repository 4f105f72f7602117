// The whole game headless with the built-in player: a won level opens the reward cards, the player
// turns one, claims the others, continues; the next level's skill button arms, one tap uses the
// skill and the level is won. The analytics lines land in events.jsonl.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/AutoplayGame.hpp"

namespace coldsnap {
namespace {

TEST(MasterSkillRun, TheBuiltInPlayerPicksACardArmsItsSkillUsesItAndWins) {
  test::AutoplayGame game(2);
  ASSERT_TRUE(game.booted && game.player);
  const engine::LogCapture& log = game.log;
  game.RunUntil([&] { return game.LevelIndex() >= 4; }, 240);
  EXPECT_EQ(game.LevelIndex(), 4) << "levels 3 and 4 won";
  EXPECT_EQ(game.player->LevelsLost(), 0);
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
  for (const std::string& line : game.dir.Lines("events.jsonl")) {
    cards |= line.find(R"("name":"reward_cards","parameters":{"level_id":"4001"})") != std::string::npos;
    gold |= line.find(R"("name":"gold_skill","parameters":{"level_id":3,"balance":)") != std::string::npos;
  }
  EXPECT_TRUE(cards);
  EXPECT_TRUE(gold) << "the claimed gold cards";
}

}  // namespace
}  // namespace coldsnap
