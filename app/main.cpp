// The game binary: parses the command line, sets up the data directory, the log file and the
// engine's services, hands over to the game, and runs the frame loop until a limit or quit.
// Exit codes: 0 fine, 1 something failed (data directory, game start, a failure the game
// reports), 2 a bad command line.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/GameEntry.hpp"
#include "app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/platform/AppHost.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FreedMemory.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/ui/FontLibrary.hpp"

namespace {

// Everything the frames use. It lives on the heap: in the browser the frames run after main()
// has returned, so nothing they touch may sit in main's stack frame.
struct Session {
  explicit Session(engine::AppOptions o) : options(std::move(o)) {}
  engine::AppOptions options;
  engine::Runtime runtime;
  std::optional<engine::AppHost> host;
};

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptionsParse parsed = engine::AppOptions::Parse(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "coldsnap: %s\nTry 'coldsnap --help' for the list of flags.\n", parsed.error.c_str());
    return engine::AppOptions::kParseExitCode;
  }
  auto session = std::make_unique<Session>(parsed.options);
  const engine::AppOptions& options = session->options;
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

  // A windowed session runs for hours: big blocks (rendered sound, the driver's textures and
  // compiles) go back to the system when freed rather than staying in the heap.
  if (!options.headless) engine::freed_memory::MapLargeBlocksAlone(1 << 20);

  engine::Runtime& runtime = session->runtime;
  runtime.Emplace<engine::AppOptions>(options);
  auto& application = runtime.Emplace<engine::Application>(runtime, options.headless, dataDir);
  auto& preferences = runtime.Emplace<engine::Preferences>(application.PreferencesPath());
  if (options.level) {
    // Read by the level manager when the first scene loads.
    preferences.SetInt("_levelIndex", *options.level);
    engine::Log::Infof("coldsnap: stored level index {}", *options.level);
  }

  engine::AppHost& host = session->host.emplace(runtime, application,
                                                engine::AppHost::Settings{1.0f / 60.0f, options.frames, options.seconds});
  if (!Presentation::Open(runtime, options, host)) return 1;

  if (options.demo) {
    Presentation::BuildDemo(runtime);
  } else if (!GameEntry(runtime, options)) {
    engine::Log::Error("coldsnap: the game could not start");
    return 1;
  }
  if (auto* scenes = runtime.Find<engine::SceneManager>(); scenes && !options.headless) {
    namespace freed = engine::freed_memory;
    auto watch = std::make_shared<freed::ReleaseWhenGrown>(std::size_t{2} << 20);
    auto release = [watch](const char* why) {
      const auto began = std::chrono::steady_clock::now();
      const bool released = freed::Release();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
      watch->Released(freed::FreeBytes());
      engine::Log::Infof("coldsnap: freed memory {} in {:.2f} ms{}", released ? "given back" : "none to give back", took.count(), why);
    };
    // Each level is a new scene: what the last one freed is given back before this one plays.
    scenes->AddSceneBuiltHook([release](engine::Scene&, engine::Container&) { release(""); });
    // Between levels, once a second: a reward panel's first frames free megabytes at once. The
    // runtime calls a copy of a hook, so the frame count lives outside it.
    auto frames = std::make_shared<int>(0);
    runtime.AddHook(engine::Phase::EndOfFrame, [watch, release, frames] {
      if (++*frames % 60 == 0 && watch->Due(freed::FreeBytes())) release(" (2 MB had come free)");
    }, 100);
  }
  const int hostCode = host.Run();
  engine::FontLibrary::SaveGlyphCaches();  // the glyphs of this run, for the next one's first frames
  if (engine::AppHost::LoopOutlivesRun()) {
    // The browser runs the frames from now on; the session stays for as long as the page.
    static std::unique_ptr<Session> browserSession;
    browserSession = std::move(session);
    return 0;
  }
  return hostCode != 0 ? hostCode : application.ExitCode();
}
