#pragma once
// The debug log: console and a file in the data directory. Lines may name a context object.
// Tests listen to the lines (e.g. to see "Level Start => 1001").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  // Adds a file sink at `dir`/coldsnap.log. Safe to call again with another directory.
  static void OpenFile(const std::string& dir);
  static void SetConsole(bool enabled);

  static void Write(LogLevel level, std::string_view context, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, {}, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  using Listener = std::function<void(LogLevel, std::string_view line)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

// Collects every line while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
