// The level check plays real templates in gameplay scenes of their own and says what is wrong.
#include "game/levels/LevelChecker.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.hpp"

#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

TEST(LevelChecker, ListsTheSeventyNumbersWithTheirSuffixThenTheBonusLevel) {
  const auto paths = LevelChecker::AllTemplatePaths();
  ASSERT_EQ(paths.size(), 71u);
  EXPECT_EQ(paths[0], "Levels/AllLevels/Roof/Level_1_B");
  EXPECT_EQ(paths[29], "Levels/AllLevels/Roof/Level_30_B");
  EXPECT_EQ(paths[30], "Levels/AllLevels/Roof/Level_31");
  EXPECT_EQ(paths[69], "Levels/AllLevels/Roof/Level_70");
  EXPECT_EQ(paths[70], "Levels/AllLevels/Roof/Level_Bonus");
}

TEST(LevelChecker, PlaysLevelsToAWinIncludingOnesTheCycleNeverPicks) {
  test::TempDir dir;
  LevelChecker checker(dir.Path());
  // 6 and 66 are only reachable in test mode; 20 ends with the helicopter, 40 is a boss level.
  for (const char* path : {"Levels/AllLevels/Roof/Level_6_B", "Levels/AllLevels/Roof/Level_20_B",
                           "Levels/AllLevels/Roof/Level_40", "Levels/AllLevels/Roof/Level_66"}) {
    SCOPED_TRACE(path);
    const LevelCheckResult r = checker.Check(path);
    EXPECT_TRUE(r.Ok()) << (r.problems.empty() ? "" : r.problems.front());
    EXPECT_GT(r.winSeconds, 1.0f);
    EXPECT_GE(r.fightStages, 1);
  }
}

TEST(LevelChecker, AMissingNumberAndASlowLevelFail) {
  test::TempDir dir;
  LevelChecker checker(dir.Path());
  // The cycle maps 99 onto another number: the check notices it did not get the level it asked for.
  const LevelCheckResult missing = checker.Check("Levels/AllLevels/Roof/Level_99");
  EXPECT_FALSE(missing.Ok());
  checker.winLimitSeconds = 2;  // no level is won that fast
  const LevelCheckResult slow = checker.Check("Levels/AllLevels/Roof/Level_70");
  ASSERT_FALSE(slow.Ok());
  EXPECT_NE(slow.problems.front().find("not won"), std::string::npos);
  EXPECT_LT(slow.winSeconds, 0);
}

TEST(LevelChecker, HumanLikePlayersWinRatesAndTheFloorThatFailsALevel) {
  test::TempDir dir;
  LevelChecker checker(dir.Path());
  checker.humanSeeds = 3;
  checker.bothHumans = true;
  const LevelCheckResult won = checker.Check("Levels/AllLevels/Roof/Level_1_B");
  EXPECT_TRUE(won.Ok()) << (won.problems.empty() ? "" : won.problems.front());
  EXPECT_EQ(won.noviceWins, 3);
  EXPECT_EQ(won.standardWins, 3);
  // Only the floor's player (the novice on level 1, who must win 95 %): nobody wins in 2 s, so the
  // first lost seed decides it and the others are not played.
  checker.bothHumans = false;
  checker.winLimitSeconds = 2;
  const LevelCheckResult lost = checker.Check("Levels/AllLevels/Roof/Level_1_B");
  ASSERT_FALSE(lost.problems.empty());
  EXPECT_NE(lost.problems.back().find("the novice player won 0 of 3 seeds, below the floor of 95 %"), std::string::npos)
      << lost.problems.back();
  EXPECT_EQ(lost.humanTries, 1);
  EXPECT_EQ(lost.standardWins, -1);
}

TEST(LevelChecker, CheckAllKeepsTheOrderOfTheNumbersAndCountsEveryFailure) {
  test::TempDir dir;
  LevelChecker checker(dir.Path());
  checker.winLimitSeconds = 2;  // no level is won that fast: each one fails in its own process
  std::vector<std::string> lines;
  const int failed = checker.CheckAll([&](const std::string& line) { lines.push_back(line); }, {70, 99, 3});
  EXPECT_EQ(failed, 3);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("FAIL level 99: no such level number", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("Level_70 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("not won within 2 s"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Level_3_B "), std::string::npos) << lines[2];
  // The kinds of the levels that were played, summed: Level_70 holds a thrower, Level_3_B none.
  EXPECT_NE(lines[1].find("kinds "), std::string::npos) << lines[1];
  EXPECT_EQ(lines[3].rfind("check-levels kinds: 1 levels with throwers, ", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind("check-levels humans: novice won 0 of 0 tries", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("check-levels: 0 of 3 levels passed, 3 failed", 0), 0u) << lines[5];
}

// The check splits each level into jobs (the win and idle runs, each try of a human-like player) and
// merges them. However many run at once, the lines are the same, and they are what Check finds
// level by level, a floor decided before the last seed included.
TEST(LevelChecker, CheckAllGivesTheSameLinesAsCheckHoweverManyJobsRunAtOnce) {
  struct Case {
    float winLimit;
    std::vector<int> numbers;
  };
  // Level 1 is the novice's (all 3 seeds must be won), level 12 the standard player's (2 of 3: two
  // wins decide it). Nobody wins in 2 s: the novice's first lost seed decides it.
  for (const Case& c : {Case{180, {1, 12}}, Case{2, {1}}}) {
    SCOPED_TRACE(c.winLimit);
    test::TempDir dir;
    LevelChecker checker(dir.Path());
    checker.humanSeeds = 3;
    checker.winLimitSeconds = c.winLimit;
    std::vector<std::vector<std::string>> runs;
    for (const char* jobs : {"1", "4"}) {
      setenv("COLDSNAP_JOBS", jobs, 1);
      std::vector<std::string> lines;
      const int failed = checker.CheckAll([&](const std::string& line) { lines.push_back(line); }, c.numbers);
      EXPECT_EQ(failed, c.winLimit < 10 ? static_cast<int>(c.numbers.size()) : 0);
      ASSERT_EQ(lines.size(), c.numbers.size() + 3);
      lines.pop_back();  // the summary with the wall time
      runs.push_back(lines);
    }
    unsetenv("COLDSNAP_JOBS");
    EXPECT_EQ(runs[0], runs[1]);
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      const auto& paths = LevelChecker::AllTemplatePaths();
      const LevelCheckResult r = checker.Check(paths[static_cast<std::size_t>(c.numbers[k] - 1)]);
      char humans[96];
      std::snprintf(humans, sizeof humans, "  humans %d novice, %d standard of 3", r.noviceWins, r.standardWins);
      const std::string& line = runs[1][k];
      EXPECT_NE(line.find(humans), std::string::npos) << line;
      EXPECT_EQ(line.find("(floor decided after " + std::to_string(r.humanTries) + ")") != std::string::npos,
                r.humanTries < 3)
          << line;
      EXPECT_EQ(line.rfind(r.Ok() ? "ok " : "FAIL ", 0), 0u) << line;
      if (r.winSeconds > 0) {
        char win[32];
        std::snprintf(win, sizeof win, "win %5.1f s", r.winSeconds);
        EXPECT_NE(line.find(win), std::string::npos) << line;
      }
    }
  }
}

// Bombs spin and sounds are picked from the game's one generator: a run must not depend on how
// far earlier runs in the same process drew from it.
TEST(LevelChecker, ARunPlaysTheSameWhateverRanBeforeItInTheProcess) {
  test::TempDir dir;
  LevelChecker checker(dir.Path());
  const LevelCheckResult first = checker.Check("Levels/AllLevels/Roof/Level_30_B");
  for (int i = 0; i < 1000; ++i) engine::Random::Value();
  const LevelCheckResult again = checker.Check("Levels/AllLevels/Roof/Level_30_B");
  ASSERT_TRUE(first.Ok()) << first.problems.front();
  EXPECT_EQ(again.winSeconds, first.winSeconds);
  EXPECT_EQ(again.tightestSeconds, first.tightestSeconds);
  EXPECT_EQ(again.freezeSeconds, first.freezeSeconds);
  EXPECT_EQ(again.idle, first.idle);
}

}  // namespace
}  // namespace coldsnap
