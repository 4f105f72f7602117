#pragma once
// The key-value preferences store: integer, float and text values by key, kept in one file.
// Every write reaches the disk crash-safely (temp file, fsync, rename over, fsync of the directory,
// the previous file kept as a backup). Loading falls back to the backup when the main file is
// missing or unreadable; a corrupt file is moved aside as "<name>.corrupt-<timestamp>" with a
// warning naming it. Never a crash, never a silent loss.
#include <string>
#include <vector>

namespace engine {

class Preferences {
 public:
  // Opens (and loads) the store kept at `filePath`; the directory is created if missing.
  explicit Preferences(std::string filePath);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // False when the last write could not reach the disk (the value is still held in memory).
  bool LastWriteSucceeded() const;
  const std::string& FilePath() const;
  // Warnings raised while loading (e.g. the name of a file set aside as corrupt).
  const std::vector<std::string>& LoadWarnings() const;

 private:
  struct Impl;
  // Filled in by the implementation.
};

}  // namespace engine
