#pragma once
// Application services the game asks the platform for: the target frame rate, quitting, opening
// a web page in the desktop's browser, the multi-touch switch, and where the data directory is.
//
// Opening a URL accepts only http and https addresses made of URL characters; anything else is
// refused with a warning. The address is handed to the desktop's opener ("xdg-open") as one
// argument of an argument vector — never through a shell. In the browser the page opens it in a new
// tab (window.open, without handing the game's window to it). In headless mode the request is only
// logged and recorded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

class Application {
 public:
  // Starts the opener with this argument vector; answers whether it could be started.
  using Opener = std::function<bool(const std::vector<std::string>& argv)>;

  Application(Runtime& runtime, bool headless, std::string dataDir = "");
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool Headless() const { return headless_; }

  // Frames per second the windowed loop paces to; 0 or less: as fast as presentation allows.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // The frame loop ends after the current frame. A non-zero `exitCode` becomes the process's exit
  // code (a failed level check, say); zero keeps a failure reported earlier.
  void Quit(int exitCode = 0);
  void SetExitCode(int exitCode) { exitCode_ = exitCode; }
  int ExitCode() const { return exitCode_; }

  // False when the address was refused or the opener could not be started.
  bool OpenUrl(const std::string& url);
  static bool IsOpenableUrl(std::string_view url);
  // Every accepted request, in order (headless or not).
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  // Replaces the real opener (tests).
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

  // Read by the input module: when off, only the first finger counts.
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  // ---- data directory ------------------------------------------------------------------
  const std::string& DataDir() const { return dataDir_; }
  // In the data directory, or where saves last when that differs (the browser: SaveStorage).
  std::string PreferencesPath() const;
  // `flagValue` (from --data-dir) when given, else $XDG_DATA_HOME/coldsnap (when it is an
  // absolute path), else $HOME/.local/share/coldsnap. Null arguments count as unset.
  static std::string ResolveDataDir(const std::string& flagValue, const char* xdgDataHome, const char* home);
  // The same from the process environment.
  static std::string ResolveDataDir(const std::string& flagValue);
  // Creates `dir` when missing and checks it is a writable directory; on failure `error` says why.
  static bool PrepareDataDir(const std::string& dir, std::string& error);
  // Takes the data directory for this process ("<dir>/coldsnap.lock", held until the process
  // ends, however it ends): a second game on the same directory would overwrite the first one's
  // saves. False, with `error` naming the directory, when another process holds it.
  static bool LockDataDir(const std::string& dir, std::string& error);

 private:
  static bool SpawnOpener(const std::vector<std::string>& argv);

  Runtime& runtime_;
  bool headless_;
  std::string dataDir_;
  int targetFrameRate_ = 60;
  int exitCode_ = 0;
  bool multiTouchEnabled_ = true;
  Opener opener_;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
