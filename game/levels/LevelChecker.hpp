#pragma once
// Proves the level templates: every one of the 70 numbers and the bonus level is loaded in a fresh
// gameplay scene of its own (its own runtime, preferences and scene container), its structure is
// checked, and it is played headless until the level manager advances the stored index (a win).
// Fight levels whose enemies can kill are also played with an idle player until it dies.
//
// Both runs are played by the built-in player (AutoplayPlayer) through the same pointer path a
// person uses: the win run aims and holds the beam, shatters the statues and rides the exit; the
// idle run only taps to start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ServiceSettings.hpp"

namespace engine {
class Assets;
}

namespace coldsnap {

struct LevelCheckResult {
  std::string path;           // resource path of the template
  std::vector<std::string> problems;  // empty when the level passed
  int fightStages = 0;
  float winSeconds = -1;      // game time to the win; -1 when it was not won
  std::string idle;           // "lost in N s", "n/a (...)" or empty when it failed
  // Win run: the least time any chasing enemy was from striking (distance over its speed), seconds;
  // -1 without chasing enemies. The margin a player had.
  float tightestSeconds = -1;
  // Win run: per enemy, seconds from its first freeze to completely frozen (how long the beam held).
  std::vector<float> freezeSeconds;
  std::string death;          // when the win run died: which enemies were how frozen
  // Enemies of each kind in the level.
  int grounds = 0, throwers = 0, flyers = 0;
  bool flyingLevel = false;   // the level's flag
  // The human-like players (see HumanFloor): fights won of `humanSeeds` seeds each; -1 not played.
  int humanSeeds = 0;
  int noviceWins = -1, standardWins = -1;
  int humanTries = 0;  // tries played by the floor's player (fewer than its seeds once the floor was decided)
  bool Ok() const { return problems.empty(); }
};

// The least share of seeds a human-like player must win a level in: the novice 95 % on the first
// three level numbers and 85 % up to number 10, the standard player 60 % from there on. The bonus
// level (0) has none.
struct HumanFloor {
  bool novice = true;  // which player the floor is for
  float share = 0;     // 0: no floor
  static HumanFloor For(int number);
};

class LevelChecker {
 public:
  // One template per level index of the first cycle that selects it, then the bonus level.
  static std::vector<std::string> AllTemplatePaths();

  // Seconds per frame of the check: a phone's 30 frames a second, which keeps all 142 runs (some
  // two minutes of play each) within a minute.
  static constexpr float kFrameTime = 1.0f / 30.0f;

  // `dataDir`: scratch space for each level's preferences. `frameTime`: seconds per frame.
  LevelChecker(std::string dataDir, float frameTime = kFrameTime) : dataDir_(std::move(dataDir)), frameTime_(frameTime) {}

  LevelCheckResult Check(const std::string& templatePath);
  // Checks every template (or those of `numbers`: level numbers 1..70, 0 for the bonus level),
  // prints one line per level and a summary through `out`; the number of levels that failed (a
  // number outside the cycle counts as a failed level). Each level's runs and each of its
  // human-like seeds are jobs of their own across the cores; the lines are those Check gives.
  int CheckAll(const std::function<void(const std::string&)>& out, const std::vector<int>& numbers = {});

  float winLimitSeconds = 180;   // a level not won by then fails
  float idleLimitSeconds = 90;   // an idle player not dead by then fails the check
  // The ad and analytics settings each level's run starts with (the game passes its own); each
  // run writes its analytics into its own scratch folder.
  Halvex::ServiceSettings services;
  // Seeds each human-like player plays a level with; 0 plays none. `bothHumans`: the novice and the
  // standard player on every level, every seed (the table of win rates); otherwise only the player
  // whose floor the level has, and only until the floor is met or can no longer be.
  int humanSeeds = 0;
  bool bothHumans = false;
  // Only the standard player, on every level and every seed (tuning the later levels' curve).
  bool standardOnly = false;
  // Where CheckAll writes the table of win rates (Markdown, one row per level); empty: none.
  std::string tablePath;
  // From the environment: COLDSNAP_CHECK_SEEDS (default 20), COLDSNAP_CHECK_HUMANS=both for both
  // players on every seed (=standard: that player alone), COLDSNAP_CHECK_TABLE for `tablePath`.
  void ConfigureFromEnvironment();

 private:
  // Which human-like players a level is played by, over seeds 1 .. humanSeeds each.
  struct Humans {
    bool novice = false, standard = false;
    int needed = 0;  // seeds the floor's player must win
    int stopAt = 0;  // `needed` when the tries stop once the floor is decided, 0 to play every seed
  };
  Humans HumansFor(int number) const;
  // The win run (with the structure) and the idle run: the result without the human-like players.
  LevelCheckResult CheckRuns(const std::string& templatePath);
  // One try of a human-like player (`novice` or the standard one) with `seed`: whether it won the fight.
  bool PlaySeed(const std::string& templatePath, bool novice, int seed, const std::string& dir);
  // Adds the human-like players' wins and tries (-1 wins: not played) and the floor's verdict.
  void Judge(LevelCheckResult& result, int noviceWins, int noviceTries, int standardWins, int standardTries) const;

  // The asset store every run of this checker (and of the checkers its jobs make) shares, made on
  // first use: templates and data are parsed once per process, not once per run.
  engine::Assets& Store();

  std::string dataDir_;
  float frameTime_;
  std::shared_ptr<engine::Assets> store_;
};

}  // namespace coldsnap
