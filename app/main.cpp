// The game binary: parses the command line, sets up the data directory, the log file and the
// engine's services, hands over to the game, and runs the frame loop until a limit or quit.
// Exit codes: 0 fine, 1 something failed (data directory, game start, a failure the game
// reports), 2 a bad command line.
#include <csignal>
#include <cstdio>
#include <string>

#include "app/GameEntry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/AppHost.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"

namespace {

// Set from a signal handler: Ctrl+C or a TERM ends the run cleanly after the current frame, so
// nothing in flight (a preferences write) is cut short.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) { stopSignal = 1; }

void InstallStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptionsParse parsed = engine::AppOptions::Parse(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "coldsnap: %s\nTry 'coldsnap --help' for the list of flags.\n", parsed.error.c_str());
    return engine::AppOptions::kParseExitCode;
  }
  const engine::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(engine::AppOptions::Help().c_str(), stdout);
    return 0;
  }

  const std::string dataDir = engine::Application::ResolveDataDir(options.dataDir);
  std::string error;
  if (!engine::Application::PrepareDataDir(dataDir, error)) {
    std::fprintf(stderr, "coldsnap: %s\n", error.c_str());
    return 1;
  }
  engine::Log::OpenFile(dataDir);
  engine::Log::Infof("coldsnap: data directory {}{}", dataDir, options.headless ? ", headless" : "");
  InstallStopSignals();

  engine::Runtime runtime;
  runtime.Emplace<engine::AppOptions>(options);
  auto& application = runtime.Emplace<engine::Application>(runtime, options.headless, dataDir);
  auto& preferences = runtime.Emplace<engine::Preferences>(application.PreferencesPath());
  if (options.level) {
    // Read by the level manager when the first scene loads.
    preferences.SetInt("_levelIndex", *options.level);
    engine::Log::Infof("coldsnap: stored level index {}", *options.level);
  }

  engine::AppHost host(runtime, application, {1.0f / 60.0f, options.frames, options.seconds});
  host.SetPumpEvents([] { return stopSignal == 0; });
  if (!options.headless) {
    // The window (presentation issue) replaces the pump with its event loop, checking stopSignal
    // too, and sets the present slot. Until then a windowed run paces the loop with no window.
    engine::Log::Info("coldsnap: no window yet; the frame loop runs without presentation");
  }

  if (!GameEntry(runtime, options)) {
    engine::Log::Error("coldsnap: the game could not start");
    return 1;
  }
  const int hostCode = host.Run();
  return hostCode != 0 ? hostCode : application.ExitCode();
}
