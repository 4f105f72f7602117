/*
 * Turns each message into one escaped line and passes it to the console, the log file and the
 * listeners, in that order. All of it shares one State, built on first use with a console logger;
 * the file logger stays null until OpenFile succeeds. LogCapture is itself a listener that stores
 * the lines for later searching.
 */
#include "engine/core/Log.hpp"

#include <map>
#include <memory>
#include <vector>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
struct State {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  bool fileFailed = false;
  std::map<int, Log::Listener> listeners;
  int nextId = 0;
};
State& state() {
  static State s = [] {
    State st;
    st.console = std::make_shared<spdlog::logger>("coldsnap", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    st.console->set_pattern("%^[%L]%$ %v");
    return st;
  }();
  return s;
}
}  // namespace

void Log::OpenFile(const std::string& dir) {
  State& s = state();
  const std::string path = dir + "/coldsnap.log";
  try {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxFileBytes, 1);
    s.file = std::make_shared<spdlog::logger>("coldsnap-file", sink);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Info is the lowest level WriteLine uses, so the file is flushed after every line.
    s.file->flush_on(spdlog::level::info);
    s.fileFailed = false;
    // A full disk or a vanished directory: said once, in the game's words, instead of a raw
    // library line for every dropped line.
    s.file->set_error_handler([path](const std::string& what) {
      State& st = state();
      // One warning per opened file. It goes straight to the console logger, since Write would
      // send it to the failing file again.
      if (st.fileFailed) return;
      st.fileFailed = true;
      st.console->log(spdlog::level::warn, "Log: cannot write " + path + " (" + OneLine(what) + "); log lines are being dropped");
    });
  } catch (const spdlog::spdlog_ex& e) {
    // Done before the Write below, so the warning is not sent to a file left from an earlier call.
    // That file is given up too: logging goes on without one.
    s.file.reset();
    Write(LogLevel::Warning, "Log", std::string("cannot open the log file in ") + dir + ": " + e.what());
  }
}

void Log::SetConsole(bool enabled) { state().consoleOn = enabled; }

std::string Log::OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up would be
    // negative and be escaped like control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) out += c;
    else if (c == '\t') out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += fmt::format("\\x{:02x}", u);
  }
  return out;
}

namespace {
void WriteLine(LogLevel level, std::string_view context, std::string_view message, bool notice) {
  State& s = state();
  const std::string text = Log::OneLine(message);
  std::string line = context.empty() ? text : fmt::format("[{}] {}", Log::OneLine(context), text);
  auto lvl = level == LogLevel::Info ? spdlog::level::info
             : level == LogLevel::Warning ? spdlog::level::warn
                                          : spdlog::level::err;
#ifdef __EMSCRIPTEN__
  // In the browser the log file lives in memory, out of everyone's reach: the page's console is
  // the log a player or a test can read, so it gets every line.
  constexpr bool kRoutineToConsole = true;
#else
  constexpr bool kRoutineToConsole = false;
#endif
  // An Info line reaches the console only as a notice, while no file is open, or in a browser
  // build.
  if (s.consoleOn && (level != LogLevel::Info || notice || !s.file || kRoutineToConsole)) s.console->log(lvl, line);
  if (s.file) s.file->log(lvl, line);
  // Listeners run in the order they were added. One removed by an earlier listener still gets this
  // line from the copy.
  if (!s.listeners.empty()) {
    auto copy = s.listeners;  // a listener may remove itself
    for (auto& [id, fn] : copy) fn(level, line);
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view context, std::string_view message) {
  WriteLine(level, context, message, false);
}

void Log::Notice(std::string_view message) { WriteLine(LogLevel::Info, {}, message, true); }

int Log::AddListener(Listener listener) {
  State& s = state();
  int id = ++s.nextId;
  s.listeners.emplace(id, std::move(listener));
  return id;
}
void Log::RemoveListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture() {
  id_ = Log::AddListener([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }
bool LogCapture::Contains(std::string_view f) const { return Count(f) > 0; }
// Counts matching lines, not matches; the "[context] " prefix is searched as well.
int LogCapture::Count(std::string_view f) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(f) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
