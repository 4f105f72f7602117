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
// type it does not hold answers the default, like reading a missing key.
#include <map>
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
};

}  // namespace engine
