// The game started on damaged saves, one case per row: it must start and play, name the problem in
// its log, keep the damaged bytes in a file of their own, and keep whatever progress survives.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/core/UserData.hpp"
#include "tests/e2e/GameProcess.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

// The progress a good store holds in these cases.
constexpr int kGold = 480;
// Differs from the 0 that a missing index reads as, so a kept index cannot be mistaken for a reset
// one.
constexpr int kIndex = 7;

// Both arguments are pasted in as raw JSON text, without quotes, so a case can plant a value like
// -50 or a list of a million entries. The caller must pass valid JSON.
std::string Record(const std::string& gold, const std::string& fireSkins = "[0,3]") {
  return R"({"Gold":)" + gold + R"(,"IceUpgradeLevelId":2,"BoughtShopFireSkins":)" + fireSkins +
         R"(,"BoughtShopIceSkins":[0],"Sound":true,"Haptic":true})";
}

// A good store file holding the record and the level index, as the game writes it.
std::string GoodStore(const std::string& dir, const std::string& record = Record(std::to_string(kGold))) {
  // The name does not begin with preferences.json, so this helper file is never counted among the
  // files kept aside.
  const std::string file = dir + "/good.json";
  {
    engine::Preferences prefs(file);
    // Declared after the store it refers to, so it is destroyed first; the block ends both before
    // the file is read back below.
    engine::Preferences::Batch batch(prefs);
    prefs.SetString("user_data", record);
    prefs.SetInt("_levelIndex", kIndex);
  }
  return test::FileText(file);
}

// The brackets balance, so Nested(2) is [[]], which is valid JSON. At 90000 levels the text is
// only 180000 bytes, so depth is the limit it meets and not the 8 MB file size.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Gold and index are stored under separate keys, so one can survive the loss of the other: a
// negative gold gives 0 gold but still index 7.
struct Kept {
  int gold;
  int index;
};

struct Case {
  const char* name;
  // Writes preferences.json (and the backup) into the data directory.
  std::function<void(const std::string& dir)> plant;
  const char* logged;       // a fragment the log must hold
  // Follows preferences.json at the start of the file name, and whatever comes after it is free.
  // Null skips the check, as for TopGold, whose record is valid.
  const char* asideSuffix;  // the kind of file kept aside beside the store
  Kept kept;                // the progress after the run
};

// The backup holds 480 gold and index 7, so a case that expects these values after a damaged main
// file shows that the game recovered from the backup.
void MainBadBackupGood(const std::string& dir, const std::string& mainBytes) {
  test::WriteFile(dir + "/preferences.json.bak", GoodStore(dir));
  test::WriteFile(dir + "/preferences.json", mainBytes);
}

// Written through Preferences, so the store file itself is well formed and only a value inside it
// is bad.
void MainWith(const std::string& dir, const std::string& record, const std::function<void(engine::Preferences&)>& also = {}) {
  engine::Preferences prefs(dir + "/preferences.json");
  prefs.SetString("user_data", record);
  prefs.SetInt("_levelIndex", kIndex);
  // Runs last so that it can replace the index set just above, even with another type. An empty
  // function must be skipped, as calling it would throw.
  if (also) also(prefs);
}

const Case kCases[] = {
    {"DeeplyNestedFile", [](const std::string& d) { MainBadBackupGood(d, R"({"format":1,"values":)" + Nested(90000) + "}"); },
     "nested deeper than", ".corrupt-", {kGold, kIndex}},
    {"DeeplyNestedRecord", [](const std::string& d) { MainWith(d, Nested(90000)); }, "nested deeper than",
     ".user_data.corrupt-", {0, kIndex}},
    {"TopGold", [](const std::string& d) { MainWith(d, Record("2147483647")); }, "Load Data", nullptr,
     {2147483647, kIndex}},
    {"NegativeGold", [](const std::string& d) { MainWith(d, Record("-50")); }, "/Gold: negative",
     ".user_data.corrupt-", {0, kIndex}},
    {"IndexAtTheTop", [](const std::string& d) { MainWith(d, Record("480"), [](auto& p) { p.SetInt("_levelIndex", 2147483647); }); },
     "past the last level index", ".levelindex-", {kGold, 2147483646}},
    {"NegativeIndex", [](const std::string& d) { MainWith(d, Record("480"), [](auto& p) { p.SetInt("_levelIndex", -3); }); },
     "is negative", ".levelindex-", {kGold, 0}},
    {"IndexAsText", [](const std::string& d) { MainWith(d, Record("480"), [](auto& p) { p.SetString("_levelIndex", "11"); }); },
     "stored as another type", ".levelindex-", {kGold, 11}},
    {"IndexAsFloat", [](const std::string& d) { MainWith(d, Record("480"), [](auto& p) { p.SetFloat("_levelIndex", 11.0f); }); },
     "stored as another type", ".levelindex-", {kGold, 11}},
    {"MillionSkins",
     [](const std::string& d) {
       // One 0 and a million 3s make the 1000001 entries the log must name. The text is about 2
       // MB, below the file size limit, so the entry count is what gets refused.
       std::string list = "[0";
       for (int i = 0; i < 1000000; ++i) list += ",3";
       MainWith(d, Record("480", list + "]"));
     },
     "holds 1000001 entries", ".user_data.corrupt-", {kGold, kIndex}},
    {"HugeFile", [](const std::string& d) { MainBadBackupGood(d, R"({"format":1,"values":{"x":{"text":")" + std::string(30u << 20, 'x') + "\"}}}"); },
     "larger than 8 MB", ".corrupt-", {kGold, kIndex}},
    {"Truncated", [](const std::string& d) { MainBadBackupGood(d, GoodStore(d).substr(0, 40)); }, "not valid JSON",
     ".corrupt-", {kGold, kIndex}},
    {"Empty", [](const std::string& d) { MainBadBackupGood(d, ""); }, "the file is empty", ".corrupt-", {kGold, kIndex}},
    {"Garbage", [](const std::string& d) { MainBadBackupGood(d, std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)); },
     "not valid JSON", ".corrupt-", {kGold, kIndex}},
    {"WrongShape", [](const std::string& d) { MainBadBackupGood(d, R"({"format":1,"values":[1,2,3]})"); },
     "/values: expected an object", ".corrupt-", {kGold, kIndex}},
    {"InvalidUtf8", [](const std::string& d) { MainBadBackupGood(d, "{\"format\":1,\"values\":{\"k\":{\"text\":\"\xff\xfe\"}}}"); },
     "not valid JSON", ".corrupt-", {kGold, kIndex}},
    {"BothFilesBad",
     [](const std::string& d) {
       // The main file is cut short and the backup is valid JSON of the wrong shape, so nothing
       // can be recovered and both values end at 0.
       test::WriteFile(d + "/preferences.json", "{\"format\":1,");
       test::WriteFile(d + "/preferences.json.bak", "[]");
     },
     "starting empty", ".bak.corrupt-", {0, 0}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HostileSaves : public ::testing::TestWithParam<Case> {};

TEST_P(HostileSaves, TheGameStartsNamesTheProblemKeepsTheBytesAndTheProgress) {
  const Case& c = GetParam();
  test::TempDir dir;
  c.plant(dir.Path());
  const std::string out = dir.File("out.txt");
  // Past the splash into the gameplay scene, where the record is loaded.
  ASSERT_EQ(test::RunGame({"--headless", "--seconds", "4", "--data-dir", dir.Path()}, out), 0) << test::FileText(out);
  const std::string log = test::FileText(dir.File("coldsnap.log"));
  EXPECT_NE(log.find("gameplay scene started"), std::string::npos) << "the game did not reach play";
  EXPECT_NE(log.find(c.logged), std::string::npos) << "the log does not name the problem: " << c.logged;

  if (c.asideSuffix) {
    int aside = 0;
    // Searching backwards from position 0 can match only at the start of the name, so each
    // matching file adds 1. A file starting with preferences.json.bak.corrupt- does not count for
    // the suffix .corrupt-.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      aside += e.path().filename().string().rfind(std::string("preferences.json") + c.asideSuffix, 0) == 0;
    EXPECT_GE(aside, 1) << "nothing kept aside as preferences.json" << c.asideSuffix << "*";
  }

  // Opened only after the game has exited, so it reads what the run left on disk.
  engine::Preferences prefs(dir.File("preferences.json"));
  EXPECT_TRUE(prefs.LoadWarnings().empty()) << "the game left a store that does not load cleanly";
  UserData record;
  ASSERT_TRUE(UserData::FromJson(prefs.GetString("user_data"), record).readable);
  EXPECT_EQ(record.Gold, c.kept.gold);
  EXPECT_EQ(prefs.GetInt("_levelIndex", 0), c.kept.index);
  // The store stays small whatever it was fed.
  EXPECT_LT(std::filesystem::file_size(dir.File("preferences.json")), 64u << 10);
}

// The names become part of the test names, so each row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(, HostileSaves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coldsnap
