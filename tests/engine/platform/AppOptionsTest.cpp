/*
 * Checks command line parsing from a list of arguments to either a filled AppOptions or an error
 * text. Parse is static and returns both parts in one result, so the tests look at Ok() before
 * they trust the options. Accepted and refused input sit in separate tables whose rows are parsed
 * independently, and the help text is checked against its own list of flags.
 */
#include "engine/platform/AppOptions.hpp"

#include <functional>

#include <gtest/gtest.h>

using engine::AppOptions;
using engine::AutoplayMode;

TEST(AppOptions, DefaultsWithoutFlags) {
  auto r = AppOptions::Parse({});
  ASSERT_TRUE(r.Ok()) << r.error;
  const AppOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  // For frames and seconds -1 means not given, which keeps 0 free as a value the user can ask for.
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.seconds, -1);
  EXPECT_TRUE(o.dataDir.empty());
  // Level is optional rather than -1, because index 0 is a valid choice.
  EXPECT_FALSE(o.level.has_value());
  EXPECT_EQ(o.autoplay, AutoplayMode::Off);
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_TRUE(o.adsAvailable);
  EXPECT_TRUE(o.adsReward);
}

// A flag's value may follow as the next argument or after an equals sign. The second form also
// takes values that look like flags, such as --data-dir=--odd. When a flag is repeated the last
// one wins, so --frames 5 --frames 7 gives 7.
TEST(AppOptions, EveryFlagIsRead) {
  const struct {
    std::vector<std::string> args;
    // Looks only at the fields its row is about. Comparing o.level with a number is false while
    // the level is unset, so the "--level 0" row also proves that the value was stored. In the
    // level list bonus is stored as 0, so "3,bonus,70" becomes 3, 0, 70.
    std::function<bool(const AppOptions&)> check;
  } cases[] = {
      {{"--headless", "--frames", "120"}, [](const AppOptions& o) { return o.headless && o.frames == 120; }},
      {{"--frames=0"}, [](const AppOptions& o) { return o.frames == 0; }},
      {{"--seconds", "2.5"}, [](const AppOptions& o) { return o.seconds == 2.5; }},
      {{"--seconds", "3"}, [](const AppOptions& o) { return o.seconds == 3.0; }},
      {{"--data-dir", "/tmp/a b"}, [](const AppOptions& o) { return o.dataDir == "/tmp/a b"; }},
      {{"--data-dir=--odd"}, [](const AppOptions& o) { return o.dataDir == "--odd"; }},
      {{"--level", "0"}, [](const AppOptions& o) { return o.level == 0; }},
      {{"--level", "12"}, [](const AppOptions& o) { return o.level == 12; }},
      {{"--autoplay"}, [](const AppOptions& o) { return o.autoplay == AutoplayMode::Win; }},
      {{"--autoplay", "--headless"},
       [](const AppOptions& o) { return o.autoplay == AutoplayMode::Win && o.headless; }},
      {{"--autoplay", "idle"}, [](const AppOptions& o) { return o.autoplay == AutoplayMode::Idle; }},
      {{"--autoplay", "novice", "--seed", "12"},
       [](const AppOptions& o) { return o.autoplay == AutoplayMode::Novice && o.seed == 12; }},
      {{"--autoplay=human"}, [](const AppOptions& o) { return o.autoplay == AutoplayMode::Human && o.seed == 1; }},
      {{"--autoplay=win"}, [](const AppOptions& o) { return o.autoplay == AutoplayMode::Win; }},
      {{"--check-levels", "--demo"},
       [](const AppOptions& o) { return o.checkLevels && o.checkLevelNumbers.empty() && o.demo; }},
      {{"--check-levels", "3,bonus,70"},
       [](const AppOptions& o) { return o.checkLevels && o.checkLevelNumbers == std::vector<int>{3, 0, 70}; }},
      {{"--screenshot", "out.png", "--after", "1.5"},
       [](const AppOptions& o) { return o.screenshotFile == "out.png" && o.screenshotAfter == 1.5; }},
      {{"--screenshot", "out.png"},
       [](const AppOptions& o) { return o.screenshotFile == "out.png" && !o.screenshotAfter; }},
      {{"--stats", "frames.csv"}, [](const AppOptions& o) { return o.statsFile == "frames.csv"; }},
      {{"--window", "1080x1920"}, [](const AppOptions& o) { return o.windowWidth == 1080 && o.windowHeight == 1920; }},
      {{"--ads", "unavailable", "--ads-reward", "no"},
       [](const AppOptions& o) { return !o.adsAvailable && !o.adsReward; }},
      {{"--ads", "available", "--ads-reward", "yes"}, [](const AppOptions& o) { return o.adsAvailable && o.adsReward; }},
      {{"--report-aim"}, [](const AppOptions& o) { return o.reportAim; }},
      {{"--frames", "5", "--frames", "7"}, [](const AppOptions& o) { return o.frames == 7; }},
      {{"--help"}, [](const AppOptions& o) { return o.help; }},
  };
  for (const auto& c : cases) {
    std::string joined;
    // The joined arguments label any failure below, since all rows share one test.
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    auto r = AppOptions::Parse(c.args);
    // A refused row ends the whole test here, so the rows after it are not tried.
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(c.check(r.options));
  }
}

// An argument starting with two dashes is never taken as a separate value, so "--frames
// --headless" reports a missing value. A single dash is: "--frames -1" gets as far as the number
// check and fails there. With --autoplay the value is optional, so a following flag simply leaves
// it at win, as the table above shows.
TEST(AppOptions, BadInputIsRefusedNamingTheFlag) {
  const struct {
    std::vector<std::string> args;
    // Rows may stop short of the full text where the rest does not matter. Twenty nines do not fit
    // in 64 bits and must give the same error as a word, not a wrapped number. "nan" needs its own
    // refusal, because NaN is not below 0 and would slip past a plain test for negative values. A
    // literal 0 in --check-levels is refused although bonus is stored as 0.
    const char* message;  // the error starts with this
  } cases[] = {
      {{"--frames"}, "--frames: needs a value (N)"},
      {{"--frames", "--headless"}, "--frames: needs a value"},
      {{"--frames", "ten"}, "--frames: expected a whole number >= 0, got 'ten'"},
      {{"--frames", "-1"}, "--frames: expected a whole number"},
      {{"--frames", "10x"}, "--frames: expected a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames: expected a whole number"},
      {{"--seconds", "-0.5"}, "--seconds: expected a number of seconds >= 0"},
      {{"--seconds", "nan"}, "--seconds: expected a number of seconds >= 0"},
      {{"--seconds", "inf"}, "--seconds: expected a number of seconds >= 0"},
      {{"--seconds="}, "--seconds: expected a number of seconds"},
      {{"--data-dir="}, "--data-dir: expected a directory"},
      {{"--data-dir"}, "--data-dir: needs a value (DIR)"},
      {{"--level", "-3"}, "--level: expected a level index"},
      {{"--level", "1.5"}, "--level: expected a level index"},
      {{"--autoplay", "lose"}, "--autoplay: expected win, human, novice or idle, got 'lose'"},
      {{"--seed", "-3"}, "--seed: expected a whole number from 0, got '-3'"},
      {{"--check-levels", "3,,4"}, "--check-levels: expected level numbers from 1 or bonus, got '3,,4'"},
      {{"--check-levels", "0"}, "--check-levels: expected level numbers from 1 or bonus, got '0'"},
      {{"--check-levels", "5,"}, "--check-levels: expected level numbers"},
      {{"--stats="}, "--stats: expected a file name"},
      {{"--window", "540"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "0x960"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "540x"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "99999x960"}, "--window: expected WIDTHxHEIGHT"},
      {{"--ads", "maybe"}, "--ads: expected available or unavailable, got 'maybe'"},
      {{"--ads-reward", "true"}, "--ads-reward: expected yes or no, got 'true'"},
      {{"--after", "2"}, "--after: only goes with --screenshot"},
      {{"--headless=yes"}, "--headless: takes no value, got 'yes'"},
      {{"--fullscreen"}, "--fullscreen: unknown flag"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"--headless", "extra"}, "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    auto r = AppOptions::Parse(c.args);
    ASSERT_FALSE(r.Ok());
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test and a message found further along does not count.
    EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << r.error;
  }
}

// Each entry includes the value placeholder, so changing the wording in the help text means
// changing it here too. The list is written by hand: a new flag needs an entry here as well as a
// row in EveryFlagIsRead.
TEST(AppOptions, HelpListsEveryFlag) {
  const std::string help = AppOptions::Help();
  for (const char* flag : {"--headless", "--frames N", "--seconds S", "--data-dir DIR", "--level N",
                           "--autoplay [win|human|novice|idle]", "--seed N", "--check-levels [N,N,...]", "--demo", "--stats FILE", "--screenshot FILE", "--after S",
                           "--window WxH", "--ads available|unavailable", "--ads-reward yes|no", "--report-aim", "--help"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}
