#pragma once
// Proves the level templates: every one of the 70 numbers and the bonus level is loaded in a fresh
// gameplay scene of its own (its own runtime, preferences and scene container), its structure is
// checked, and it is played headless until the level manager advances the stored index (a win).
// Fight levels whose enemies can kill are also played with an idle player until it dies.
//
// The player taps the screen to start, through the same pointer path a person uses, and otherwise
// leaves the level to its enemies' own timers (stand-ins freeze and shatter by themselves).
#include <functional>
#include <string>
#include <vector>

namespace coldsnap {

struct LevelCheckResult {
  std::string path;           // resource path of the template
  std::vector<std::string> problems;  // empty when the level passed
  int fightStages = 0;
  float winSeconds = -1;      // game time to the win; -1 when it was not won
  std::string idle;           // "failed as expected", "n/a (...)" or a problem
  bool Ok() const { return problems.empty(); }
};

class LevelChecker {
 public:
  // One template per level index of the first cycle that selects it, then the bonus level.
  static std::vector<std::string> AllTemplatePaths();

  // `dataDir`: scratch space for each level's preferences. `frameTime`: seconds per frame.
  LevelChecker(std::string dataDir, float frameTime = 1.0f / 60.0f) : dataDir_(std::move(dataDir)), frameTime_(frameTime) {}

  LevelCheckResult Check(const std::string& templatePath);
  // Checks every template, prints one line per level and a summary through `out`; the number of
  // levels that failed.
  int CheckAll(const std::function<void(const std::string&)>& out);

  float winLimitSeconds = 180;   // a level not won by then fails
  float idleLimitSeconds = 90;   // an idle player not dead by then fails the check

 private:
  std::string dataDir_;
  float frameTime_;
};

}  // namespace coldsnap
