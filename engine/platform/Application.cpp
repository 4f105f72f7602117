#include "engine/platform/Application.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/SaveStorage.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 2048;

// Characters a URL may hold unescaped: unreserved, reserved and the percent sign.
bool IsUrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Openers started and not yet reaped. xdg-open hands over to the browser and ends quickly; its
// exit is collected on the next request or at shutdown, without ever blocking a frame.
std::vector<pid_t>& Spawned() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapOpeners() {
  auto& pids = Spawned();
  std::erase_if(pids, [](pid_t pid) {
    int status;
    return ::waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
  });
}

}  // namespace

Application::Application(Runtime& runtime, bool headless, std::string dataDir)
    : runtime_(runtime), headless_(headless), dataDir_(std::move(dataDir)), opener_(&Application::SpawnOpener) {}

Application::~Application() { ReapOpeners(); }

void Application::Quit(int exitCode) {
  if (exitCode != 0) exitCode_ = exitCode;
  Log::Infof("Application: quit requested (exit code {})", exitCode_);
  runtime_.RequestQuit();
}

// ---- URLs ---------------------------------------------------------------------------------

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  for (size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlChar(static_cast<unsigned char>(url[i]))) return false;
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
  }
  // The authority runs to the first '/', '?' or '#'; its host part must not be empty.
  std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostPort;
  if (!hostPort.empty() && hostPort.front() == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos || close < 2) return false;
    host = hostPort.substr(0, close + 1);
    hostPort = hostPort.substr(close + 1);
    if (!hostPort.empty() && hostPort.front() != ':') return false;
  } else {
    size_t colon = hostPort.find(':');
    host = hostPort.substr(0, colon);
    hostPort = colon == std::string_view::npos ? std::string_view() : hostPort.substr(colon);
  }
  if (host.empty()) return false;
  if (!hostPort.empty()) {  // ":port"
    std::string_view port = hostPort.substr(1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (std::stoi(std::string(port)) > 65535) return false;
  }
  return true;
}

bool Application::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    // Only a prefix is logged: the text came from outside and may be long.
    Log::Warningf("Application: refused to open '{}': only http(s) addresses are opened", url.substr(0, 200));
    return false;
  }
  openedUrls_.push_back(url);
  if (headless_) {
    Log::Infof("Application: open URL {} (headless: not opened)", url);
    return true;
  }
  Log::Infof("Application: open URL {}", url);
  ReapOpeners();
  if (!opener_ || !opener_({"xdg-open", url})) {
    Log::Warningf("Application: could not start the desktop's opener for {}", url);
    return false;
  }
  return true;
}

#if defined(__EMSCRIPTEN__)
// No processes in the browser: the page opens the address (the last argument) in a new tab. With
// "noopener" the browser never says whether a pop-up blocker stopped it; only a throw counts.
bool Application::SpawnOpener(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // clang-format off
  const int opened = EM_ASM_INT({
    try {
      window.open(UTF8ToString($0), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  }, argv.back().c_str());
  // clang-format on
  return opened != 0;
}
#else
bool Application::SpawnOpener(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    Log::Warningf("Application: cannot start {}: {}", argv[0], std::strerror(err));
    return false;
  }
  Spawned().push_back(pid);
  return true;
}
#endif

std::string Application::PreferencesPath() const {
  const std::string saves = SaveStorage::Directory();
  return (saves.empty() ? dataDir_ : saves) + "/preferences.json";
}

// ---- data directory -----------------------------------------------------------------------

std::string Application::ResolveDataDir(const std::string& flagValue, const char* xdgDataHome, const char* home) {
  if (!flagValue.empty()) return flagValue;
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/coldsnap";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/coldsnap";
  return ".local/share/coldsnap";  // no home at all: beside the working directory
}

std::string Application::ResolveDataDir(const std::string& flagValue) {
  return ResolveDataDir(flagValue, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool Application::PrepareDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("cannot create the data directory {}: {}", dir, ec.message());
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    error = fmt::format("the data directory {} is not a directory", dir);
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = fmt::format("the data directory {} is not writable: {}", dir, std::strerror(errno));
    return false;
  }
  return true;
}

bool Application::LockDataDir(const std::string& dir, std::string& error) {
  const std::string path = dir + "/coldsnap.lock";
  // Kept open for the life of the process; the kernel lets the lock go when the process ends.
  static int lockFd = -1;
  if (lockFd >= 0) ::close(lockFd);
  lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (lockFd < 0) {
    error = fmt::format("cannot open {}: {}", path, std::strerror(errno));
    return false;
  }
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? fmt::format("another Coldsnap is running on the data directory {}", dir)
                                 : fmt::format("cannot lock {}: {}", path, std::strerror(errno));
    ::close(lockFd);
    lockFd = -1;
    return false;
  }
  return true;
}

}  // namespace engine
