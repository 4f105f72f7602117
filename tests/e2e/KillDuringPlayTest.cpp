// The real game plays headless under the built-in player and is killed with SIGKILL at a random
// moment, again and again, on one data directory, as a phone kills an app without warning. After
// every kill the store and the record must load cleanly, the level index must never go back, and
// no earned gold may be lost: gold plus the reward still owed only grows, by at least the pay of
// every won level (a kill on the reward screen included), unless a glove or a skin was bought.
// The pay of a won level is what the game's log says it owed ("level index N won; E gold owed",
// written after the store has it).
//
// COLDSNAP_KILL_ROUNDS sets the number of rounds (default 100).
#include <signal.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/UserData.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "tests/e2e/GameProcess.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

struct Progress {
  int index = 0;
  long long value = 0;  // gold plus the reward still owed
  int iceUpgrade = 0, fireUpgrade = 0;
  std::vector<std::int32_t> fireSkins, iceSkins;
  bool owed = false;
  std::string record;
  // Gold may go down only when something was bought with it: a glove or a skin.
  bool BoughtSince(const Progress& o) const {
    return iceUpgrade != o.iceUpgrade || fireUpgrade != o.fireUpgrade || fireSkins != o.fireSkins || iceSkins != o.iceSkins;
  }
};

// Level index -> the gold its win was owed, from the log files (the current and the rotated one).
std::map<int, long long> OwedPerWin(const std::string& dir) {
  std::map<int, long long> owed;
  const std::string marker = "LevelManager => level index ";
  for (const char* name : {"/coldsnap.1.log", "/coldsnap.log"}) {
    std::istringstream lines(test::FileText(dir + name));
    for (std::string line; std::getline(lines, line);) {
      const auto at = line.find(marker);
      if (at == std::string::npos) continue;
      int index = 0;
      long long gold = 0;
      if (std::sscanf(line.c_str() + at + marker.size(), "%d won; %lld gold owed", &index, &gold) == 2) owed[index] = gold;
    }
  }
  return owed;
}

void SleepMs(double ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
  while (::nanosleep(&ts, &ts) != 0) {
  }
}

TEST(KillDuringPlay, TheStoreLoadsTheIndexNeverGoesBackAndNoEarnedGoldIsLost) {
  const char* env = std::getenv("COLDSNAP_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 100;
  test::TempDir dir;
  const std::string out = dir.File("out.txt");
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  // A run reaches the gameplay scene in a few milliseconds and plays a level in about a tenth of a
  // second here; kills land anywhere from the start-up to a few levels in.
  std::uniform_real_distribution<double> delayMs(0, 700);
  SCOPED_TRACE("seed " + std::to_string(seed));
  engine::Log::SetConsole(false);

  Progress last;
  int killed = 0, owedAtKill = 0, levelsWon = 0;
  long long paid = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t pid = test::StartGame({"--headless", "--autoplay", "win", "--data-dir", dir.Path()}, out);
    if (round % 5 == 4) {
      // Aimed at the reward screen: killed as soon as the store holds a won level's unpaid gold.
      for (int ms = 0; ms < 3000; ++ms) {
        if (test::FileText(dir.File("preferences.json")).find(UserDataManager::kPendingRewardKey) != std::string::npos) break;
        SleepMs(1);
      }
    } else {
      SleepMs(delayMs(rng));
    }
    ::kill(pid, SIGKILL);
    const int code = test::WaitGame(pid);
    ASSERT_TRUE(code == 128 + SIGKILL) << "round " << round << ": the game ended by itself, code " << code << "\n"
                                       << test::FileText(out);
    ++killed;

    engine::Preferences prefs(dir.File("preferences.json"));
    ASSERT_TRUE(prefs.LoadWarnings().empty()) << "round " << round << ": " << prefs.LoadWarnings()[0];
    if (!prefs.HasKey("user_data")) {
      ASSERT_EQ(last.index, 0) << "round " << round << ": the record vanished";
      continue;  // killed before the first record was written
    }
    UserData record;
    const UserData::ParseResult parsed = UserData::FromJson(prefs.GetString("user_data"), record);
    ASSERT_TRUE(parsed.readable && parsed.problems.empty()) << "round " << round << ": " << prefs.GetString("user_data");
    const engine::Preferences::IntReading index = prefs.ReadIntOfAnyType(LevelManager::kLevelIndexKey);
    const engine::Preferences::IntReading owed = prefs.ReadIntOfAnyType(UserDataManager::kPendingRewardKey);
    ASSERT_TRUE(!index.present || index.exact) << "round " << round;
    ASSERT_TRUE(!owed.present || owed.exact) << "round " << round;

    Progress now{index.value.value_or(0), static_cast<long long>(record.Gold) + owed.value.value_or(0),
                 record.IceUpgradeLevelId, record.FireUpgradeLevelId, record.BoughtShopFireSkins,
                 record.BoughtShopIceSkins, owed.present, prefs.GetString("user_data")};
    ASSERT_GE(now.index, last.index) << "round " << round << ": the level index went back";
    if (!now.BoughtSince(last)) {
      const std::map<int, long long> owedPerWin = OwedPerWin(dir.Path());
      long long pay = 0;
      for (int i = last.index; i < now.index; ++i) {
        auto it = owedPerWin.find(i);
        if (it != owedPerWin.end()) pay += it->second;  // unknown when the kill came before the line
      }
      paid += pay;
      ASSERT_GE(now.value, last.value + pay) << "round " << round << ": gold lost (levels " << last.index << " to "
                                             << now.index << ")\nbefore: " << last.record
                                             << "\nafter:  " << now.record;
    }
    owedAtKill += now.owed;
    levelsWon += now.index - last.index;
    last = now;
  }
  std::printf("%d kills, %d levels won, %lld gold owed by wins checked, %d kills left a reward owed (killed on "
              "the reward screen); seed %u\n",
              killed, levelsWon, paid, owedAtKill, seed);
  RecordProperty("kills", killed);
  EXPECT_GT(levelsWon, 0);
  EXPECT_GT(owedAtKill, 0) << "no kill landed on the reward screen";
  // The next start pays what a kill left owed.
  if (last.owed) {
    ASSERT_EQ(test::RunGame({"--headless", "--seconds", "4", "--data-dir", dir.Path()}, out), 0);
    engine::Preferences prefs(dir.File("preferences.json"));
    EXPECT_FALSE(prefs.HasKey(UserDataManager::kPendingRewardKey));
    UserData record;
    UserData::FromJson(prefs.GetString("user_data"), record);
    EXPECT_GE(record.Gold, last.value);
  }
}

}  // namespace
}  // namespace coldsnap
