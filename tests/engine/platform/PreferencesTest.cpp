/*
 * Checks a key-value store that writes its JSON file on a change and reads it back when opened.
 * Tests usually close one store, alter the files on disk, then open another on the same path to
 * see what survived. A write keeps the previous file under ".bak", which takes over when the main
 * file is lost, damaged or unreadable; a bad file is renamed, not deleted. Batch delays the
 * writing until it goes out of scope.
 */
#include "engine/platform/Preferences.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/engine/platform/TempDir.hpp"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Preferences;
using enginetest::ReadText;
using enginetest::TempDir;
using enginetest::WriteText;

namespace {

// Names in `dir` that start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // The prefix is compared with the bare file name, but the full path is returned so that
    // callers can read the file and look for it in the log.
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
  }
  return out;
}

}  // namespace

// The inner block ends the first store, so the values checked afterwards can only come from the
// disk.
TEST(Preferences, ValuesSurviveARestart) {
  TempDir dir;
  const std::string file = dir / "sub/prefs.json";  // the directory is created
  const float inf = std::numeric_limits<float>::infinity();
  {
    Preferences p(file);
    EXPECT_TRUE(p.LoadWarnings().empty());
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // written as one negated literal.
    p.SetInt("int", -2147483647 - 1);
    p.SetInt("big", 2147483647);
    p.SetFloat("float", 0.1f);
    p.SetFloat("tiny", 1e-38f);
    // JSON has no number for infinity or NaN, so these two need a form of their own in the file.
    p.SetFloat("inf", -inf);
    p.SetFloat("nan", std::nanf(""));
    p.SetString("text", "Ünïcode \"quoted\"\nline\ttab {}");
    p.SetString("empty", "");
    // In a JSON Pointer "/" separates levels and "~" starts an escape; the key must be taken as
    // one plain name.
    p.SetString("a/b~c", "a key with pointer characters");
    // The value is itself JSON text and must come back as the same string, not as a nested object.
    p.SetString("user_data", R"({"Gold":5,"Sound":true})");
    EXPECT_TRUE(p.LastWriteSucceeded());
  }
  Preferences p(file);
  EXPECT_TRUE(p.LoadWarnings().empty());
  EXPECT_EQ(p.GetInt("int"), -2147483647 - 1);
  EXPECT_EQ(p.GetInt("big"), 2147483647);
  EXPECT_EQ(p.GetFloat("float"), 0.1f);  // bit-exact, not just close
  EXPECT_EQ(p.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(p.GetFloat("inf"), -inf);
  EXPECT_TRUE(std::isnan(p.GetFloat("nan")));
  EXPECT_EQ(p.GetString("text"), "Ünïcode \"quoted\"\nline\ttab {}");
  EXPECT_TRUE(p.HasKey("empty"));
  // The default "x" tells a stored empty string from a missing key.
  EXPECT_EQ(p.GetString("empty", "x"), "");
  EXPECT_EQ(p.GetString("a/b~c"), "a key with pointer characters");
  EXPECT_EQ(p.GetString("user_data"), R"({"Gold":5,"Sound":true})");
}

TEST(Preferences, MissingKeysAndOtherTypesAnswerTheDefault) {
  TempDir dir;
  Preferences p(dir / "prefs.json");
  EXPECT_FALSE(p.HasKey("x"));
  EXPECT_EQ(p.GetInt("x", 7), 7);
  EXPECT_EQ(p.GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("x", "d"), "d");

  p.SetInt("x", 3);
  // A stored integer is not converted for the other getters: a type mismatch answers the default,
  // just like a missing key.
  EXPECT_EQ(p.GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("x", "d"), "d");
  p.SetString("x", "now text");  // replaces the integer
  EXPECT_EQ(p.GetInt("x", 7), 7);
  EXPECT_EQ(p.GetString("x"), "now text");
}

TEST(Preferences, DeleteKeyAndDeleteAllReachTheDisk) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  {
    Preferences p(file);
    p.SetInt("_levelIndex", 4);
    p.SetString("user_data", "{}");
    p.SetFloat("volume", 0.5f);
    p.DeleteKey("volume");
    // Deleting an absent key must leave the other entries as they are.
    p.DeleteKey("never-there");
    EXPECT_FALSE(p.HasKey("volume"));
  }
  {
    Preferences p(file);
    EXPECT_FALSE(p.HasKey("volume"));
    EXPECT_EQ(p.GetInt("_levelIndex"), 4);
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("_levelIndex"));
    EXPECT_FALSE(p.HasKey("user_data"));
  }
  Preferences p(file);
  EXPECT_FALSE(p.HasKey("_levelIndex"));
  EXPECT_FALSE(p.HasKey("user_data"));
  EXPECT_TRUE(p.LoadWarnings().empty());
}

// The second write moves the state with n = 1 into the backup, so losing the main file costs
// exactly the last write.
TEST(Preferences, TheFileBeforeEachWriteIsKeptAsTheBackup) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  {
    Preferences p(file);
    p.SetInt("n", 1);
    p.SetInt("n", 2);
  }
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // The main file is lost: the store comes back from the backup, one write behind, and says so.
  fs::remove(file);
  LogCapture log;
  {
    Preferences p(file);
    EXPECT_EQ(p.GetInt("n"), 1);
    EXPECT_TRUE(p.LoadedFromBackup());
    EXPECT_TRUE(log.Contains(file + ".bak"));
    p.SetInt("n", 3);
  }
  // Writing from the backup did not replace the backup with nothing.
  Preferences p(file);
  EXPECT_EQ(p.GetInt("n"), 3);
  EXPECT_FALSE(p.LoadedFromBackup());
  // The backup must still hold an entry for n after a write made while the main file was missing.
  EXPECT_NE(ReadText(file + ".bak").find("\"n\""), std::string::npos);
}

// A damaged main file is set aside byte for byte, a warning names it, and the backup takes over.
TEST(Preferences, CorruptFileIsSetAsideAndReported) {
  // One bad entry condemns the whole file, not just its key. 4294967296 is 2^32, too large for an
  // int, and the last case passes its length because it starts with a zero byte.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"truncated JSON", "{\"format\":1,\"values\":{\"n\":{\"int\":"},
      {"not an object", "[1,2]"},
      {"unknown format", R"({"format":2,"values":{}})"},
      {"values not an object", R"({"format":1,"values":[]})"},
      {"entry without a type", R"({"format":1,"values":{"n":5}})"},
      {"int holding text", R"({"format":1,"values":{"n":{"int":"5"}}})"},
      {"int out of range", R"({"format":1,"values":{"n":{"int":4294967296}}})"},
      {"unknown type", R"({"format":1,"values":{"n":{"double":1.0}}})"},
      {"bad hex text", R"({"format":1,"values":{"n":{"textHex":"zz"}}})"},
      {"bad hex key", R"({"format":1,"values":{"n":{"keyHex":"0","int":1}}})"},
      {"binary garbage", std::string("\x00\xff\xfe\x01", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory per case, so that exactly one file set aside can be expected.
    TempDir dir;
    const std::string file = dir / "prefs.json";
    {
      Preferences p(file);
      p.SetInt("n", 1);
      // Two writes are needed: the second one leaves n = 1 in the backup, which tells a value
      // restored from there from the lost 2.
      p.SetInt("n", 2);
    }
    // Written past the store, so the backup stays untouched.
    WriteText(file, c.bytes);
    LogCapture log;
    Preferences p(file);
    EXPECT_EQ(p.GetInt("n"), 1);  // from the backup
    EXPECT_TRUE(p.LoadedFromBackup());

    auto aside = FilesStartingWith(dir.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), c.bytes);
    EXPECT_TRUE(log.Contains(aside[0])) << "the warning names the file set aside";
    ASSERT_FALSE(p.LoadWarnings().empty());
    EXPECT_NE(p.LoadWarnings()[0].find(aside[0]), std::string::npos);

    // The store goes on normally and the next start is clean.
    p.SetInt("n", 5);
    EXPECT_TRUE(p.LastWriteSucceeded());
    Preferences again(file);
    EXPECT_EQ(again.GetInt("n"), 5);
    EXPECT_TRUE(again.LoadWarnings().empty());
  }
}

TEST(Preferences, CorruptFileWithoutAGoodBackupStartsEmpty) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  for (bool corruptBackup : {false, true}) {
    SCOPED_TRACE(corruptBackup ? "corrupt backup" : "no backup");
    // Files set aside in the first pass would otherwise be counted in the second.
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    WriteText(file, "{oops");
    if (corruptBackup) WriteText(file + ".bak", "also broken");
    LogCapture log;
    Preferences p(file);
    EXPECT_FALSE(p.HasKey("n"));
    EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.json.bak.corrupt-").size(), corruptBackup ? 1u : 0u);
    EXPECT_TRUE(log.Contains("starting empty"));
    p.SetInt("n", 1);
    // A second store on the same path shows that the value is already on disk while p is still
    // open.
    EXPECT_EQ(Preferences(file).GetInt("n"), 1);
  }
}

// Opening the store moves the bad file away, so the second one is written under a free name. Both
// are then set aside moments apart, and the later must not overwrite the earlier.
TEST(Preferences, TwoCorruptionsInOneSecondKeepBothFiles) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  WriteText(file, "first");
  { Preferences p(file); }
  WriteText(file, "second");
  { Preferences p(file); }
  auto aside = FilesStartingWith(dir.Path(), "prefs.json.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  // A set, because directory iteration has no fixed order.
  std::set<std::string> contents{ReadText(aside[0]), ReadText(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST(Preferences, UnreadableMainFileFallsBackToTheBackupAndIsKept) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  {
    Preferences p(file);
    p.SetInt("n", 1);
  }
  // The good file becomes the backup, which frees its name for the directory created next.
  fs::rename(file, file + ".bak");
  fs::create_directories(file);  // reading a directory fails even for root
  LogCapture log;
  Preferences p(file);
  EXPECT_EQ(p.GetInt("n"), 1);
  // What cannot be read gets a different name from what was read and found damaged.
  EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.json.unreadable-").size(), 1u);
  EXPECT_TRUE(log.Contains("unreadable-"));
  p.SetInt("n", 2);
  EXPECT_TRUE(p.LastWriteSucceeded());
  EXPECT_EQ(Preferences(file).GetInt("n"), 2);
}

// A failed write does not undo the change: getters go on answering from memory, and a later
// successful write catches up.
TEST(Preferences, AFailedWriteIsReportedAndTheValueKeptInMemory) {
  TempDir dir;
  // The store's directory cannot be created: a regular file stands where it should be.
  WriteText(dir / "blocker", "");
  const std::string file = dir / "blocker/prefs.json";
  LogCapture log;
  Preferences p(file);
  p.SetInt("n", 7);
  p.SetString("s", "kept");
  EXPECT_FALSE(p.LastWriteSucceeded());
  EXPECT_TRUE(log.Contains("did not reach the disk"));
  EXPECT_EQ(p.GetInt("n"), 7);
  EXPECT_EQ(p.GetString("s"), "kept");

  // Once the directory can be written, the next write stores everything held in memory.
  fs::remove(dir / "blocker");
  fs::create_directories(dir / "blocker");
  // Only f is set here, yet n and s must reach the disk too, since a write stores the whole set of
  // values.
  p.SetFloat("f", 1.0f);
  EXPECT_TRUE(p.LastWriteSucceeded());
  Preferences again(file);
  EXPECT_EQ(again.GetInt("n"), 7);
  EXPECT_EQ(again.GetString("s"), "kept");
}

// Bytes that are not UTF-8 cannot be JSON text; they must still come back exactly.
TEST(Preferences, NonUtf8KeysAndTextRoundTripExactly) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  // The length of 11 keeps the zero byte inside the string: eight bytes before "end" and three in
  // it. The literal is split because the "e" would otherwise be read as another hex digit of \x00.
  const std::string badText("caf\xe9 \xff\xfe\x00" "end", 11);
  const std::string badKey("k\xc3", 2);  // a cut-off two-byte sequence
  {
    Preferences p(file);
    p.SetString("latin1", badText);
    p.SetInt(badKey, 9);
    // Valid UTF-8 beside the raw bytes, to show that both kinds live in one file.
    p.SetString("ok", "caf\xc3\xa9");
    EXPECT_TRUE(p.LastWriteSucceeded());
  }
  Preferences p(file);
  EXPECT_TRUE(p.LoadWarnings().empty());
  EXPECT_EQ(p.GetString("latin1"), badText);
  EXPECT_EQ(p.GetInt(badKey), 9);
  EXPECT_EQ(p.GetString("ok"), "caf\xc3\xa9");
}

TEST(Preferences, LinksPlantedUnderTheTempAndBackupNamesAreReplacedNotFollowed) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  WriteText(dir / "victim", "precious");
  {
    Preferences p(file);
    p.SetInt("n", 1);
  }
  // The links are made after the first write, so the next one has a main file to back up and meets
  // both names. Writing through either link would overwrite the victim's text.
  fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
  fs::create_symlink(dir / "victim", dir / "prefs.json.bak.new");
  Preferences p(file);
  p.SetInt("n", 2);
  EXPECT_TRUE(p.LastWriteSucceeded());
  EXPECT_EQ(ReadText(dir / "victim"), "precious");
  EXPECT_EQ(Preferences(file).GetInt("n"), 2);
}

// Changes inside the batch are held in memory and written together when it is destroyed, so the
// disk goes from a = 1 straight to a = 2 with b = 3.
TEST(Preferences, ABatchReachesTheDiskInOneWrite) {
  TempDir dir;
  const std::string file = dir / "prefs.json";
  Preferences p(file);
  p.SetInt("a", 1);
  {
    Preferences::Batch batch(p);
    p.SetInt("a", 2);
    p.SetInt("b", 3);
    // A separate store reads the file itself; p would answer with its new value from memory.
    EXPECT_EQ(Preferences(file).GetInt("a"), 1);  // nothing written yet
    EXPECT_FALSE(Preferences(file).HasKey("b"));
  }
  Preferences reopened(file);
  EXPECT_EQ(reopened.GetInt("a"), 2);
  EXPECT_EQ(reopened.GetInt("b"), 3);
  // The backup is the store before the batch, not a state halfway through it.
  EXPECT_EQ(Preferences(file + ".bak").GetInt("a"), 1);
  // The backup is opened as a store of its own. A write per setter would have left a = 2 in it.
  EXPECT_FALSE(Preferences(file + ".bak").HasKey("b"));
}
