#pragma once
#include <cstdint>
// The command line of the game binary, parsed into a plain record. Every flag accepts its value
// as the next argument or after '=' ("--frames 10", "--frames=10"); a repeated flag keeps the last
// value. Anything unknown or malformed is refused with a message naming the flag; the caller exits
// with ParseExitCode.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AutoplayMode { Off, Win, Human, Novice, Idle };

struct AppOptionsParse;

struct AppOptions {
  static constexpr int kParseExitCode = 2;

  bool headless = false;          // no window, GL or audio device; fixed frame time
  long frames = -1;               // stop after this many frames; -1: no limit
  double seconds = -1;            // stop after this many simulated seconds; -1: no limit
  std::string dataDir;            // empty: the default data directory
  std::optional<int> level;       // level index stored before the first scene
  AutoplayMode autoplay = AutoplayMode::Off;
  std::uint64_t seed = 1;  // the human-like player's
  bool checkLevels = false;
  std::vector<int> checkLevelNumbers;  // level numbers to check (1.., 0: the bonus level); empty: all
  bool demo = false;
  std::string statsFile;          // empty: no per-frame CSV
  std::string screenshotFile;     // empty: no screenshot
  std::string audioCaptureFile;   // empty: none; else the run's mixed sound as a WAV (headless)
  std::optional<double> screenshotAfter;  // seconds in; only with a screenshot file
  int windowWidth = 540;
  int windowHeight = 960;
  bool adsAvailable = true;
  bool adsReward = true;
  bool reportAim = false;  // log the enemy's and the beam's screen points (tests that steer a real finger)
  bool help = false;

  // `args` excludes the program name.
  static AppOptionsParse Parse(const std::vector<std::string>& args);
  static AppOptionsParse Parse(int argc, const char* const* argv);
  // The flag list printed by --help.
  static std::string Help();
};

struct AppOptionsParse {
  AppOptions options;
  std::string error;  // empty on success, else e.g. "--frames: expected a whole number >= 0, got 'x'"
  bool Ok() const { return error.empty(); }
};

}  // namespace engine
