#pragma once
// The key-value preferences store: integer, float and text values by key, kept in one file.
// Every write reaches the disk crash-safely (temp file, fsync, rename over, fsync of the directory,
// the previous file kept as a backup). Loading falls back to the backup when the main file is
// missing or unreadable; a corrupt file is moved aside as "<name>.corrupt-<timestamp>" (an
// unreadable one as "<name>.unreadable-<timestamp>") with a warning naming it. Never a crash,
// never a silent loss.
//
// Files next to `filePath`: "<name>" (main), "<name>.bak" (the file before the last write),
// "<name>.tmp" (a write in progress; ignored on load: a write that did not reach its rename never
// happened), "<name>.bak.new" (the backup being made).
//
// A key holds one value of one type; setting it with another type replaces it. Reading a key as a
// type it does not hold answers the default, like reading a missing key; ReadIntOfAnyType tells a
// caller that must not lose such a value what is there.
//
// Limits: a file over kMaxFileBytes, or nested deeper than kMaxJsonDepth, is damage and set aside
// like any corrupt file. The temp file is created afresh (never through a planted link).
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
 public:
  // Opens (and loads) the store kept at `filePath`; the directory is created if missing.
  explicit Preferences(std::string filePath);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  // An integer that may have been stored with another type: an integral float (11.0) or a decimal
  // text ("11") gives its value; anything else gives none. `stored` describes what is there, for
  // messages ("text \"11\"", "float 11.5"); `exact` is true for a plain integer.
  struct IntReading {
    bool present = false;
    bool exact = false;
    std::optional<int> value;
    std::string stored;
  };
  IntReading ReadIntOfAnyType(const std::string& key) const;

  // Changes made while a Batch is alive reach the disk together, in one write when the outermost
  // batch ends: a crash leaves all of them or none.
  class Batch {
   public:
    explicit Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Preferences& prefs_;
  };

  // Writes `bytes` to a file of its own beside the store, "<name>.<label>-<timestamp>", so damaged
  // data a caller replaces is kept for inspection. Returns the file's path, or empty with
  // `problem` set when it could not be written.
  std::string KeepAside(const std::string& label, const std::string& bytes, std::string& problem) const;

  static constexpr std::size_t kMaxFileBytes = 8u << 20;
  static constexpr int kMaxJsonDepth = 64;

  // False when the last write could not reach the disk (the value is still held in memory; the
  // next write tries to store everything again).
  bool LastWriteSucceeded() const { return lastWriteSucceeded_; }
  const std::string& FilePath() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }
  // Warnings raised while loading (e.g. the name of a file set aside as corrupt).
  const std::vector<std::string>& LoadWarnings() const { return loadWarnings_; }
  // True when the values came from the backup because the main file was missing, unreadable or
  // corrupt.
  bool LoadedFromBackup() const { return loadedFromBackup_; }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class ReadResult { Ok, Missing, Unreadable, Corrupt };

  void Load();
  ReadResult ReadFile(const std::string& path, std::map<std::string, Value>& out, std::string& problem) const;
  void SetAside(const std::string& path, const char* label, const std::string& problem);
  void Warn(std::string message);
  void Changed();
  void Write();
  bool KeepBackup(std::string& problem, bool& mainMoved) const;
  bool WriteFileDurably(const std::string& path, const std::string& text, std::string& problem) const;
  std::string Serialise() const;

  std::string path_;
  std::map<std::string, Value> values_;
  std::vector<std::string> loadWarnings_;
  bool lastWriteSucceeded_ = true;
  bool loadedFromBackup_ = false;
  // True while the main file on disk holds a good store, so it may become the backup on the next
  // write. A main file that could not be read must never replace a good backup.
  bool mainIsGood_ = false;
  int batchDepth_ = 0;
  bool pendingWrite_ = false;
};

}  // namespace engine
