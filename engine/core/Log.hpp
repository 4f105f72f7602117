#pragma once
// The debug log: console and a file in the data directory. Lines may name a context object.
// Tests listen to the lines (e.g. to see "Level Start => 1001").
//
// The file gets every line; once it is open the console carries only what a person needs:
// warnings, errors and the few lines written with Notice. Each message is one line: control
// characters (a line break in a stored value) are written as escapes, so no text can forge a line.
// The file is kept under kMaxFileBytes: past that it moves to "coldsnap.1.log" (replacing the
// one before) and a fresh file starts.
#include <cstddef>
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
  // An info line that also goes to the console.
  static void Notice(std::string_view message);
  static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }

  template <class... A>
  static void Noticef(fmt::format_string<A...> f, A&&... a) { Notice(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  // Control characters as escapes ("\n" for a line break, "\x1b" for others); tabs stay.
  static std::string OneLine(std::string_view text);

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
