/*
 * Checks the event log that Analytics writes to events.jsonl, the loading of halvex.json into
 * ServiceSettings, and the simulated advertisements of AdManager. A TempDir holds the files, and a
 * TestRun supplies the services that the static Analytics calls reach while that run is alive.
 * Settings flow from the file, or from a ServiceSettings built in the test, into the services
 * through Configure or the TestRun constructor. The results are then read back from the files, the
 * captured log or the callbacks.
 */
#include "game/services/Analytics.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/ServiceSettings.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/support/TestRun.hpp"

namespace Halvex {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  // A fixed clock lets the tests compare whole lines of text: the last three digits of the
  // millisecond count, 123, become the ".123Z" of each expected time.
  void SetUp() override { run.Analytics().SetClock([] { return std::int64_t{1798027200123}; }); }  // 2026-12-23T12:00:00.123Z
  coldsnap::test::TempDir dir;
  // Must stay declared after `dir`: its initializer reads the directory path, and members are
  // destroyed in reverse order, so the run ends while its directory still exists.
  coldsnap::test::TestRun run{dir.Path(), ServiceSettings::Load(dir.Path())};
};

TEST_F(AnalyticsTest, EveryCallIsOneOrderedLineOfEventsJsonl) {
  Analytics::LogLevelStarted("1001");
  // The whole number 0 is expected back as 0.0, so the seconds are logged as a floating-point
  // value.
  Analytics::LogLevelFailed("5003", 0);
  Analytics::LogEvent("level_fail_balance", {{"level_fail_balance", std::int64_t{120}}, {"level_id", "5003"}});
  // The level is expected before the cost, which is not alphabetical, so parameters must keep the
  // order the caller gave them.
  Analytics::LogEvent("glove_skip", {{"glove_upgrade_level", std::int64_t{2}}, {"glove_upgrade_cost", std::int64_t{500}},
                                     {"level_id", "3003"}});
  // Asking for a group is itself logged, so these two calls account for the last two expected
  // lines. An unknown test answers group 0 and still leaves its line.
  EXPECT_EQ(Analytics::GetGroupForABTest("banner_v0"), 1);
  EXPECT_EQ(Analytics::GetGroupForABTest("never_heard_of"), 0);

  const std::vector<std::string> expected{
      R"({"time":"2026-12-23T12:00:00.123Z","name":"level_started","parameters":{"level_id":"1001"}})",
      R"({"time":"2026-12-23T12:00:00.123Z","name":"level_failed","parameters":{"level_id":"5003","seconds":0.0}})",
      R"({"time":"2026-12-23T12:00:00.123Z","name":"level_fail_balance","parameters":{"level_fail_balance":120,"level_id":"5003"}})",
      R"({"time":"2026-12-23T12:00:00.123Z","name":"glove_skip","parameters":{"glove_upgrade_level":2,"glove_upgrade_cost":500,"level_id":"3003"}})",
      R"({"time":"2026-12-23T12:00:00.123Z","name":"ab_test_group","parameters":{"test":"banner_v0","group":1}})",
      R"({"time":"2026-12-23T12:00:00.123Z","name":"ab_test_group","parameters":{"test":"never_heard_of","group":0}})",
  };
  // Comparing the whole list catches a missing, extra or reordered line as well as a wrong one.
  EXPECT_EQ(dir.Lines("events.jsonl"), expected);
}

TEST_F(AnalyticsTest, LinesAppendAcrossRunsAndSurviveBadBytes) {
  Analytics::LogEvent("main_menu", {{"level_id", "1001"}});
  {
    coldsnap::test::TestRun next(dir.Path(), ServiceSettings::Load(dir.Path()));  // the next run
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default serialization
    // throws on such text, so the name has to be made valid before it can be written.
    Analytics::LogEvent(std::string("bad\xff"), {});
  }
  const auto lines = dir.Lines("events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // With the last argument false, parse reports bad input as a discarded value instead of
  // throwing. The test asks only that the line is valid JSON, not what replaced the bad byte.
  EXPECT_FALSE(nlohmann::json::parse(lines[1], nullptr, false).is_discarded());
}

TEST_F(AnalyticsTest, AFullFileMovesAsideSoTwoFilesAtMostAreKept) {
  const std::string big(2000, 'x');
  // Enough events to pass the size limit on their text alone: a limit of 1,000,000 bytes would
  // give 501 events, or 1,002,000 bytes. Writing three times as many holds more than two files can
  // keep, so the oldest lines must be dropped.
  const int perFile = static_cast<int>(Analytics::kMaxEventsFileBytes / 2000) + 1;
  for (int i = 0; i < perFile * 3; ++i) Analytics::LogEvent("filler", {{"text", big}});
  std::uintmax_t total = 0;
  int files = 0;
  // Matching on the start of the name counts the current file and the one moved aside, whatever
  // ending the latter has.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("events.jsonl", 0) == 0) total += e.file_size(), ++files;
  EXPECT_EQ(files, 2);
  // The 4096 spare bytes allow for a line of a little over 2000 bytes that carries a file just
  // past its limit.
  EXPECT_LE(total, 2 * Analytics::kMaxEventsFileBytes + 4096);
  // The newest line is in the current file, whole.
  const auto lines = dir.Lines("events.jsonl");
  // Stops the test here if the file is empty, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_FALSE(nlohmann::json::parse(lines.back(), nullptr, false).is_discarded());
}

// The inner scope ends the run while the directory lives on, so the file can be read after its
// service has gone.
TEST(Analytics, EachRunHasItsOwnServiceAndNoneWritesNothing) {
  coldsnap::test::TempDir dir;
  {
    coldsnap::test::TestRun run(dir.Path());
    ServiceSettings other;
    other.abGroups["banner_v0"] = 7;
    // Group 7 differs from the default of 1, so the answer below can only come from these
    // settings. That query logs one line and the main_menu event the second, which makes the two
    // counted later.
    run.Analytics().Configure(dir.Path(), other);
    EXPECT_EQ(Analytics::GetGroupForABTest("banner_v0"), 7);
    Analytics::LogEvent("main_menu", {});
  }
  // The run is over: its settings (back to the defaults) and its file went with it.
  EXPECT_EQ(Analytics::GetGroupForABTest("banner_v0"), ServiceSettings{}.abGroups.at("banner_v0"));
  // With no run alive, this event and the group query before it must both leave the file as it
  // was.
  Analytics::LogEvent("shop_button", {});
  EXPECT_EQ(dir.Lines("events.jsonl").size(), 2u);  // the two lines of the run
  // A run made without a directory has an empty events path, yet it still answers with the default
  // groups.
  coldsnap::test::TestRun fresh;
  EXPECT_EQ(Analytics::GetGroupForABTest("banner_v0"), 1);  // the defaults
  EXPECT_TRUE(fresh.Analytics().EventsFilePath().empty());
}

TEST(ServiceSettings, OutOfRangeValuesAreNamedAndAnEmptyFileIsWrittenAgain) {
  coldsnap::test::TempDir dir;
  // Each value has a valid JSON type but lies outside what its field accepts: 5000000000 is above
  // the 32-bit maximum of 2147483647, for instance. Each field then falls back to its own default:
  // 1, 0 and 5 seconds.
  dir.Write("halvex.json", R"({"ab_groups":{"banner_v0":5000000000,"inter_v0":-1},"rewarded_watch_seconds":1e30})");
  engine::LogCapture log;
  ServiceSettings s = ServiceSettings::Load(dir.Path());
  EXPECT_EQ(s.abGroups.at("banner_v0"), 1);
  EXPECT_EQ(s.abGroups.at("inter_v0"), 0);
  EXPECT_EQ(s.rewardedWatchSeconds, 5.0f);
  // The log must name each rejected field by its path within the file, so a person editing it can
  // find the entry.
  for (const char* field : {"/ab_groups/banner_v0", "/ab_groups/inter_v0", "/rewarded_watch_seconds"})
    EXPECT_TRUE(log.Contains(std::string("halvex.json: ") + field)) << field;

  // Left empty by a full disk at an older build's first launch: the defaults are written again.
  dir.Write("halvex.json", "");
  // Forgets the messages of the first load, so the next check sees only what the second one
  // reports.
  log.Clear();
  s = ServiceSettings::Load(dir.Path());
  EXPECT_TRUE(log.Contains("halvex.json: empty"));
  // The search text has no space after the colon, so the file has to be written as compact JSON
  // for this to match.
  EXPECT_NE(dir.Read("halvex.json").find("\"banner_v0\":1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("halvex.json.tmp")));
}

TEST(ServiceSettings, DefaultsAreWrittenWhenMissingAndBadFieldsAreNamed) {
  coldsnap::test::TempDir dir;
  ServiceSettings s = ServiceSettings::Load(dir.Path());
  EXPECT_EQ(s.abGroups.at("banner_v0"), 1);
  EXPECT_FALSE(s.doesConsentApply);
  EXPECT_TRUE(s.adsAvailable);
  EXPECT_NE(dir.Read("halvex.json").find("\"banner_v0\":1"), std::string::npos);

  // Good and bad fields are mixed to show that they are judged one by one: banner_v0 takes its 0
  // although its neighbour inter_v0 is text, and ads_reward keeps its default of true because 3 is
  // not a boolean.
  dir.Write("halvex.json", R"({"ab_groups":{"banner_v0":0,"inter_v0":"two"},"does_consent_apply":true,"ads_reward":3})");
  engine::LogCapture log;
  s = ServiceSettings::Load(dir.Path());
  EXPECT_EQ(s.abGroups.at("banner_v0"), 0);
  EXPECT_EQ(s.abGroups.at("inter_v0"), 0);
  EXPECT_TRUE(s.doesConsentApply);
  EXPECT_TRUE(s.adsReward);
  EXPECT_TRUE(log.Contains("halvex.json: /ab_groups/inter_v0"));
  EXPECT_TRUE(log.Contains("halvex.json: /ads_reward"));

  // Text that does not parse at all gives the full defaults: banner_v0 is back to 1, not the 0 of
  // the previous load.
  dir.Write("halvex.json", "{oops");
  s = ServiceSettings::Load(dir.Path());
  EXPECT_EQ(s.abGroups.at("banner_v0"), 1);

  // An empty optional leaves its flag alone, so only adsAvailable changes and adsReward stays
  // true.
  s.ApplyAdFlags(false, std::nullopt);
  EXPECT_FALSE(s.adsAvailable);
  EXPECT_TRUE(s.adsReward);
}

TEST(AdManager, SimulatedAdvertisementsFollowTheSettings) {
  coldsnap::test::TestRun run;
  AdManager& ads = AdManager::Instance();
  EXPECT_EQ(&ads, &run.Ads());
  struct Case {
    bool available, reward;
    bool expectRewarded;
  };
  // In the last case rewards are on but no advertisement is available, so nothing is earned. The
  // callbacks must still run, or a caller waiting for the close would hang.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    ServiceSettings s;
    s.ApplyAdFlags(c.available, c.reward);
    ads.Configure(s);
    EXPECT_EQ(ads.IsRewardedAdAvailable(), c.available);
    EXPECT_EQ(ads.IsInterstitialAvailable(), c.available);
    std::vector<std::string> calls;
    ads.ShowRewardedAd("x3_claim", [&](bool earned) { calls.push_back(earned ? "earned" : "not earned"); },
                       [&] { calls.push_back("closed"); });
    ads.ShowInterstitialAd("level_success", [&] { calls.push_back("inter closed"); });
    // Compared without running a frame, so the callbacks must come within the Show calls
    // themselves, with the reward result ahead of the close.
    EXPECT_EQ(calls, (std::vector<std::string>{c.expectRewarded ? "earned" : "not earned", "closed", "inter closed"}));
  }
}

TEST(AdManager, ConsentScreenReportsItsVisibility) {
  coldsnap::test::TestRun run;
  AdManager& ads = run.Ads();
  std::vector<bool> seen;
  auto id = AdManager::OnConsentScreenVisibilityChanged.Subscribe([&](bool v) { seen.push_back(v); });
  ads.DisplayConsentScreen(1);
  // The event is a static member that outlives this test, while the handler refers to the local
  // `seen`, so it has to be removed before the test returns.
  AdManager::OnConsentScreenVisibilityChanged.Unsubscribe(id);
  // One display call reports both the opening and the closing.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Halvex
