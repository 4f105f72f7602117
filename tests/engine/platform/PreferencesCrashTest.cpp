// A child process writes the store while the test kills it with SIGKILL at random moments; after
// every kill the store must open with the value before the interrupted write or the value of it,
// never anything else, and never with a key lost.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "tests/engine/platform/TempDir.hpp"

namespace {

constexpr int kWritesPerChild = 200;
constexpr int kKillsWanted = 200;
constexpr int kKillWindowWrites = 10;

// A few kilobytes per write, so a kill can land inside the write itself; the filler repeats a
// letter that depends on the counter, so a mix of two writes would show.
std::string Payload(int counter) {
  return std::to_string(counter) + ":" + std::string(6000, static_cast<char>('a' + counter % 26));
}

// The counter stored in `payload`, or -1 when the text is not a whole payload.
int CounterOf(const std::string& payload) {
  int counter = -1;
  auto [end, err] = std::from_chars(payload.data(), payload.data() + payload.size(), counter);
  if (err != std::errc() || end == payload.data()) return -1;
  return payload == Payload(counter) ? counter : -1;
}

[[noreturn]] void ChildWrites(const std::string& file, int announceFd) {
  engine::Log::SetConsole(false);
  engine::Preferences prefs(file);
  int counter = CounterOf(prefs.GetString("payload", Payload(0)));
  for (int i = 0; i < kWritesPerChild; ++i) {
    ++counter;
    // Announce first: once the parent has read `counter`, the write of it may or may not have
    // happened, but the one before it has.
    if (::write(announceFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    prefs.SetString("payload", Payload(counter));
    if (!prefs.LastWriteSucceeded()) ::_exit(4);
  }
  ::_exit(0);
}

void SleepMicroseconds(long us) {
  timespec ts{us / 1000000, (us % 1000000) * 1000};
  while (::nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace

TEST(PreferencesCrash, KilledWritesLeaveTheOldOrTheNewValue) {
  enginetest::TempDir dir;
  const std::string file = dir / "prefs.json";
  {
    engine::Preferences prefs(file);
    prefs.SetString("constant", "must never be lost");
    prefs.SetString("payload", Payload(0));
  }

  // How long a child's writes take here decides where the kills land.
  auto t0 = std::chrono::steady_clock::now();
  {
    engine::Preferences prefs(dir / "calibrate.json");
    for (int i = 0; i < 20; ++i) prefs.SetString("payload", Payload(i));
  }
  const double perWriteUs =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 20.0;
  // Kills land within the first few writes of a child, so most of them interrupt a write (and the
  // suite stays fast); a child that is not killed would write kWritesPerChild times.
  const long maxDelayUs = static_cast<long>(perWriteUs * kKillWindowWrites);

  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long> delay(0, std::max(1L, maxDelayUs));
  SCOPED_TRACE("seed " + std::to_string(seed));

  int expected = 0;  // the counter the store held before this child
  int kills = 0, finished = 0, sawOld = 0, sawNew = 0, fromBackup = 0, writesDone = 0;
  for (int round = 0; kills < kKillsWanted && round < kKillsWanted * 3; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      ChildWrites(file, fds[1]);
    }
    ::close(fds[1]);
    SleepMicroseconds(delay(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++finished;
    else FAIL() << "the child failed on its own, status " << status;

    int announced = expected, value = 0;
    while (::read(fds[0], &value, sizeof value) == sizeof value) announced = value;
    ::close(fds[0]);

    engine::LogCapture log;
    engine::Preferences prefs(file);
    const int stored = CounterOf(prefs.GetString("payload"));
    ASSERT_TRUE(stored == announced || stored == announced - 1 || (stored == expected && announced == expected))
        << "round " << round << ": stored " << stored << ", last announced " << announced;
    ASSERT_EQ(prefs.GetString("constant"), "must never be lost") << "round " << round;
    ASSERT_EQ(log.Count("set aside"), 0) << "round " << round << ": a kill left a damaged file";
    if (prefs.LoadedFromBackup()) ++fromBackup;
    (stored == announced && announced != expected ? sawNew : sawOld)++;
    writesDone += stored - expected;
    expected = stored;
  }
  std::printf("%d kills (%d children finished first), %d writes completed: %d opened with the new value, "
              "%d with the old, %d of them from the backup; %.0f us per write\n",
              kills, finished, writesDone, sawNew, sawOld, fromBackup, perWriteUs);
  RecordProperty("kills", kills);
  EXPECT_GE(kills, kKillsWanted);
}
