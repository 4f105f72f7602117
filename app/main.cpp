// The game binary: parses the command line, sets up the data directory, the log file and the
// engine's services, hands over to the game, and runs the frame loop until a limit or quit.
// Exit codes: 0 fine, 1 something failed (data directory, game start, a failure the game
// reports), 2 a bad command line.
#include <cstdio>
#include <string>

#include "app/GameEntry.hpp"
#include "app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/AppHost.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"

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
  if (!engine::Application::LockDataDir(dataDir, error)) {
    std::fprintf(stderr, "coldsnap: %s\n", error.c_str());
    return 1;
  }
  engine::Log::OpenFile(dataDir);
  engine::Log::Noticef("coldsnap: data directory {}{}", dataDir, options.headless ? ", headless" : "");
  engine::AppHost::InstallStopSignals();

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
  if (!Presentation::Open(runtime, options, host)) return 1;

  if (options.demo) {
    Presentation::BuildDemo(runtime);
  } else if (!GameEntry(runtime, options)) {
    engine::Log::Error("coldsnap: the game could not start");
    return 1;
  }
  const int hostCode = host.Run();
  return hostCode != 0 ? hostCode : application.ExitCode();
}
