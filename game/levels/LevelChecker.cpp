#include "game/levels/LevelChecker.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.hpp"
#include "engine/assets/DataRoot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/platform/ProcessPool.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/RunServices.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/enemies/RangedEnemyHandler.hpp"
#include "game/enemies/RangedProjectile.hpp"
#include "game/levels/HeliStage.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/PlayerHandler.hpp"

namespace coldsnap {

namespace {

constexpr const char* kRoof = "Levels/AllLevels/Roof/";

// The level number in a template path, 0 for the bonus level.
int NumberOf(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name == "Level_Bonus") return 0;
  return std::atoi(name.c_str() + 6);
}

// The stored index and test-mode number that make the level manager pick `number`. The numbers 6,
// 11, …, 66 are never picked while bonus levels are on; test mode reaches them (the suffix follows
// the index, so one of the same range is used).
struct Pick {
  int index;
  int testLevelId;  // 0: no test mode
};
Pick PickFor(int number) {
  if (number == 0) return {5, 0};
  if ((number - 1) % 5 == 0 && number != 1) return {number <= 30 ? 1 : 31, number};
  return {number - 1, 0};
}

// Counts errors logged while it lives.
class ErrorCounter {
 public:
  ErrorCounter() {
    id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Error) return;
      if (first_.empty()) first_ = std::string(text);
      ++errors_;
    });
  }
  ~ErrorCounter() { engine::Log::RemoveListener(id_); }
  int Errors() const { return errors_; }
  const std::string& First() const { return first_; }

 private:
  int id_ = 0;
  int errors_ = 0;
  std::string first_;
};

// One gameplay scene with its own services, as the boot builds them; the asset store is shared
// with the other runs of this process (what it holds is read-only once loaded, as in a game that
// goes from level to level).
struct Session {
  Session(const std::string& dir, const Pick& pick, const Halvex::ServiceSettings& services, engine::Assets& store) {
    // The game's one generator (bomb spins, sounds, ice pieces) starts every run where a freshly
    // started game has it, so a run plays the same whatever ran before it in this process.
    engine::Random::Seed(engine::Random::kStartSeed);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app = &rt.Emplace<engine::Application>(rt, true, dir);
    prefs = &rt.Emplace<engine::Preferences>(app->PreferencesPath());
    prefs->SetInt(LevelManager::kLevelIndexKey, pick.index);
    rt.SetDrawn(false);  // as the headless game: what only makes a picture is not computed
    auto& input = rt.Emplace<engine::Input>(rt);
    pointer = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>());
    rt.Emplace<engine::UiSystem>(rt);  // the menus take the starting tap
    auto& assets = rt.Share(store);
    scenes = &rt.Emplace<engine::SceneManager>(rt, assets, GameBoot::BuildList());
    scenes->ProjectContainer().BindInstance(*prefs);
    scenes->ProjectContainer().BindInstance(*app);
    RunServices::Bind(scenes->ProjectContainer(), dir, services);
    if (pick.testLevelId) {
      scenes->AddSceneBuiltHook([pick](engine::Scene& scene, engine::Container&) {
        if (auto* manager = scene.FindFirst<LevelManager>(true)) {
          manager->_test = true;
          manager->_testLevelId = pick.testLevelId;
        }
      });
    }
  }

  engine::Runtime rt;
  engine::Application* app = nullptr;
  engine::Preferences* prefs = nullptr;
  engine::ScriptedPointerSource* pointer = nullptr;
  engine::SceneManager* scenes = nullptr;
};

void CheckStructure(Level& level, LevelCheckResult& result) {
  auto problem = [&](std::string text) { result.problems.push_back(std::move(text)); };
  const int count = level.GetStageCount();
  if (count < 2) problem("fewer than two stages");
  for (int s = 0; s < count; ++s) {
    Stage* stage = level.GetStage(s);
    const std::string name = stage->GetGameObject().Name();
    const bool last = s == count - 1;
    if (stage->IsItEndStage() != last) problem(name + (last ? ": the last stage is not the end stage" : ": an end stage before the last"));
    if (stage->GetGameObject().GetTransform().SiblingIndex() != s) problem(name + ": out of hierarchy order");
    const auto starts = stage->GetGameObject().GetComponentsInChildren<StartStagePoint>(true);
    if (starts.size() != 1) problem(name + ": " + std::to_string(starts.size()) + " start points");
    if (last) {
      if (!stage->ForceToFinish() && !stage->MoveStartPointEndFinish &&
          !stage->GetGameObject().GetComponentInChildren<HeliStage>(true))
        problem(name + ": a helicopter exit without a helicopter stage");
    } else {
      ++result.fightStages;
      if (!stage->IsItBonusLevel() && stage->Enemies().empty()) problem(name + ": no important hittable");
    }
  }
  engine::GameObject& root = level.GetGameObject();
  result.grounds = static_cast<int>(root.GetComponentsInChildren<EnemyHandler>(true).size());
  result.throwers = static_cast<int>(root.GetComponentsInChildren<RangedEnemyHandler>(true).size());
  result.flyers = static_cast<int>(root.GetComponentsInChildren<FlyingEnemyHandler>(true).size());
  result.flyingLevel = level.IsFlyingEnemyLevel();
  if (result.flyingLevel != (result.flyers > 0))
    problem(result.flyers ? "flyers in a level not flagged as a flying-enemy level" : "flagged as a flying-enemy level without a flyer");
}

enum class Outcome { Won, Died, TimedOut, NoLevel };

// Plays one scene with the built-in player: `Win` plays it through the pointer as a person would,
// `Idle` only taps to start and then leaves the screen alone.
// The least time any enemy still chasing is from striking, seconds (1e9 when none is).
float TightestNow(const std::vector<engine::Handle<EnemyHandler>>& enemies, const engine::Vec3& player, Level& level) {
  float tightest = 1e9f;
  // Bombs in flight: the flight they have left.
  if (Stage* stage = level.GetCurrentStage())
    for (const auto& h : stage->GetNormalEnemies())
      if (auto* bomb = dynamic_cast<RangedProjectile*>(h.Get()); bomb && !bomb->IsDead) tightest = std::min(tightest, bomb->FlightLeft());
  for (const auto& h : enemies) {
    EnemyHandler* e = h.Get();
    if (!e || !e->IsEnabled() || e->HasCompletelyFreezed()) continue;
    engine::Vec3 d = e->GetTransform().Position() - player;
    d.y = 0;
    const float speed = std::max(e->MovementSpeed, EnemyHandler::kMinimumSpeed);
    tightest = std::min(tightest, std::max(0.0f, glm::length(d) - e->stoppingDistance) / speed);
  }
  return tightest;
}

std::string FreezeReport(Level& level) {
  std::string text;
  for (EnemyBase* e : level.GetGameObject().GetComponentsInChildren<EnemyBase>()) {
    auto* ground = dynamic_cast<EnemyHandler*>(e);
    auto* flyer = dynamic_cast<FlyingEnemyHandler*>(e);
    if ((ground && !ground->IsActive()) || (!ground && !dynamic_cast<RangedEnemyHandler*>(e) && !flyer)) continue;
    const bool struck = (ground && ground->HasAttacked()) || (flyer && flyer->HasAttacked());
    char part[96];
    std::snprintf(part, sizeof part, "%s%s %.0f%%%s", text.empty() ? "" : ", ", e->GetGameObject().Name().c_str(),
                  e->AverageFreezedPercentage(), struck ? " (struck)" : "");
    text += part;
  }
  for (RangedProjectile* b : level.GetScene().FindAll<RangedProjectile>())
    if (!b->IsDead) text += std::string(text.empty() ? "" : ", ") + "a bomb in flight";
  return text;
}

Outcome Play(Session& s, AutoplayPlayer::Mode mode, int index, float limit, float dt, float& seconds,
             LevelCheckResult* structure, bool* hasChasers, std::uint64_t seed = 1, bool untilFrozen = false) {
  // Every attempt is a run of its own, so it opens on the main menu as the first level of a run does.
  if (auto loaded = s.scenes->LoadScene(1); !loaded) return Outcome::NoLevel;
  s.rt.Frame(dt);  // the game manager starts: the level is spawned
  auto* manager = s.rt.ActiveScene().FindFirst<LevelManager>(true);
  Level* level = manager ? manager->GetCurrentLevel() : nullptr;
  if (!level) return Outcome::NoLevel;
  if (structure) {
    const std::string wanted = structure->path.substr(structure->path.rfind('/') + 1);
    if (level->GetGameObject().Name() != wanted)
      structure->problems.push_back("the level manager spawned " + level->GetGameObject().Name() + " instead");
    CheckStructure(*level, *structure);
  }
  // Only enemies that chase the player can make it lose (stand-ins freeze by themselves).
  if (hasChasers) {
    engine::GameObject& root = level->GetGameObject();
    *hasChasers = !root.GetComponentsInChildren<EnemyHandler>(true).empty() ||
                  !root.GetComponentsInChildren<RangedEnemyHandler>(true).empty() ||
                  !root.GetComponentsInChildren<FlyingEnemyHandler>(true).empty();
  }
  engine::Handle<PlayerHandler> player(s.rt.ActiveScene().FindFirst<PlayerHandler>(true));
  AutoplayPlayer autoplay(s.rt, mode, seed);
  autoplay.quiet = true;
  seconds = 0;
  engine::Handle<Level> levelHandle(level);
  // Per enemy: when its freeze began, and whether its full freeze was counted.
  struct Watch {
    engine::Handle<EnemyHandler> enemy;
    float began = -1;
    bool done = false;
  };
  std::vector<Watch> watches;
  std::vector<engine::Handle<EnemyHandler>> enemies;
  for (EnemyHandler* e : level->GetGameObject().GetComponentsInChildren<EnemyHandler>(true)) {
    enemies.emplace_back(e);
    watches.push_back({engine::Handle<EnemyHandler>(e)});
  }
  if (!structure) watches.clear();
  for (; seconds < limit; seconds += dt) {
    s.rt.Frame(dt);
    for (Watch& w : watches) {
      EnemyHandler* e = w.enemy.Get();
      if (!e || w.done) continue;
      if (w.began < 0 && e->GetAverageFreezedPercentage() > 0 && e->IsActive()) w.began = seconds;
      if (w.began >= 0 && e->HasCompletelyFreezed()) {
        w.done = true;
        structure->freezeSeconds.push_back(seconds - w.began);
      }
    }
    if (s.prefs->GetInt(LevelManager::kLevelIndexKey) > index) return Outcome::Won;
    // Once the last fight stage is frozen nothing can strike any more: the fight is won.
    if (untilFrozen && levelHandle)
      if (Stage* stage = levelHandle->GetCurrentStage(); stage && stage->IsItEndStage()) return Outcome::Won;
    if (structure && levelHandle && player)
      structure->tightestSeconds = std::min(structure->tightestSeconds < 0 ? 1e9f : structure->tightestSeconds,
                                            TightestNow(enemies, player->GetTransform().Position(), *levelHandle));
    if (player && player->IsDead()) {
      if (structure && levelHandle) structure->death = FreezeReport(*levelHandle);
      return Outcome::Died;
    }
  }
  return Outcome::TimedOut;
}

// The verdict line of one level, with its problems below it.
std::string Describe(const LevelCheckResult& r) {
  char line[512];
  char margin[32] = "-";
  if (r.tightestSeconds >= 0 && r.tightestSeconds < 1e8f) std::snprintf(margin, sizeof margin, "%.1f s", r.tightestSeconds);
  std::snprintf(line, sizeof line, "%-4s %-34s stages %d  win %5.1f s  tightest %-7s idle %s", r.Ok() ? "ok" : "FAIL",
                r.path.c_str(), r.fightStages, r.winSeconds, margin, r.idle.c_str());
  std::string text = line;
  // Always "kinds G ground, T thrower, F flyer": the summary counts the levels from these words.
  char kinds[64];
  std::snprintf(kinds, sizeof kinds, "  kinds %d ground, %d thrower, %d flyer", r.grounds, r.throwers, r.flyers);
  text += kinds;
  if (!r.freezeSeconds.empty()) {
    float sum = 0, most = 0;
    for (float f : r.freezeSeconds) sum += f, most = std::max(most, f);
    char freeze[64];
    std::snprintf(freeze, sizeof freeze, "  freeze %.1f s mean, %.1f s most", sum / float(r.freezeSeconds.size()), most);
    text += freeze;
  }
  // Always "humans N novice, S standard of K" (-1: not played): the summary adds these up.
  char humans[64];
  std::snprintf(humans, sizeof humans, "  humans %d novice, %d standard of %d", r.noviceWins, r.standardWins, r.humanSeeds);
  text += humans;
  if (r.humanTries > 0 && r.humanTries < r.humanSeeds) text += " (floor decided after " + std::to_string(r.humanTries) + ")";
  for (const auto& p : r.problems) text += "\n     - " + p;
  return text;
}

// Whether a human-like player's tries stop here: with `stopAt` > 0, once that many of `seeds` are
// won or can no longer be. Each try stops as soon as its own outcome is known (the player struck, or
// the last fight stage frozen).
bool Decided(int wins, int tries, int seeds, int stopAt) {
  return stopAt > 0 && (wins >= stopAt || wins + (seeds - tries) < stopAt);
}

// A level's result without its human-like players, as one job hands it to the check: JSON, whose
// numbers read back to the same floats.
std::string Encode(const LevelCheckResult& r) {
  nlohmann::json j;
  j["path"] = r.path;
  j["problems"] = r.problems;
  j["fightStages"] = r.fightStages;
  j["winSeconds"] = r.winSeconds;
  j["idle"] = r.idle;
  j["tightestSeconds"] = r.tightestSeconds;
  j["freezeSeconds"] = r.freezeSeconds;
  j["death"] = r.death;
  j["kinds"] = {r.grounds, r.throwers, r.flyers};
  j["flyingLevel"] = r.flyingLevel;
  return j.dump();
}

// False when the text is not what Encode wrote.
bool Decode(const std::string& text, LevelCheckResult& r) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    r.path = j.at("path").get<std::string>();
    r.problems = j.at("problems").get<std::vector<std::string>>();
    r.fightStages = j.at("fightStages").get<int>();
    r.winSeconds = j.at("winSeconds").get<float>();
    r.idle = j.at("idle").get<std::string>();
    r.tightestSeconds = j.at("tightestSeconds").get<float>();
    r.freezeSeconds = j.at("freezeSeconds").get<std::vector<float>>();
    r.death = j.at("death").get<std::string>();
    const auto kinds = j.at("kinds").get<std::vector<int>>();
    if (kinds.size() != 3) return false;
    r.grounds = kinds[0], r.throwers = kinds[1], r.flyers = kinds[2];
    r.flyingLevel = j.at("flyingLevel").get<bool>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

// The table of win rates: one row per level from its verdict line.
std::string TableHeader(int seeds) {
  return "# Win rates per level\n\n"
         "Written by `--check-levels` with COLDSNAP_CHECK_HUMANS=both and COLDSNAP_CHECK_TABLE set to this file;\n"
         "regenerate it (see the README's built-in players) whenever the levels, the built-in players or\n"
         "the play change. Human-like players: share of " + std::to_string(seeds) +
         " seeds whose fight they won; perfect: the built-in player's win (game seconds to the stored\n"
         "level advancing); idle: how soon a player who never touches the screen was struck.\n\n"
         "| level | novice | standard | floor | perfect | idle |\n| --- | --- | --- | --- | --- | --- |\n";
}

std::string TableRow(const std::string& path, const std::string& text) {
  const int number = NumberOf(path);
  int novice = -1, standard = -1, seeds = 0;
  if (const auto at = text.find("  humans "); at != std::string::npos)
    std::sscanf(text.c_str() + at, "  humans %d novice, %d standard of %d", &novice, &standard, &seeds);
  auto share = [&](int wins) {
    char cell[16] = "-";
    if (wins >= 0 && seeds > 0) std::snprintf(cell, sizeof cell, "%.0f %%", 100.0 * wins / seeds);
    return std::string(cell);
  };
  const HumanFloor floor = HumanFloor::For(number);
  char floorCell[32] = "-";
  if (floor.share > 0) std::snprintf(floorCell, sizeof floorCell, "%s %.0f %%", floor.novice ? "novice" : "standard", floor.share * 100);
  float win = -1, idle = -1;
  if (const auto at = text.find("  win "); at != std::string::npos) std::sscanf(text.c_str() + at, "  win %f s", &win);
  if (const auto at = text.find("idle lost in "); at != std::string::npos) std::sscanf(text.c_str() + at, "idle lost in %f s", &idle);
  char row[192];
  std::snprintf(row, sizeof row, "| %s%s | %s | %s | %s | %s | %s |\n", number ? std::to_string(number).c_str() : "bonus",
                number % 5 == 0 && number ? " (boss)" : "", share(novice).c_str(), share(standard).c_str(), floorCell,
                win >= 0 ? ("won in " + std::to_string(static_cast<int>(win + 0.5f)) + " s").c_str() : "not won",
                idle >= 0 ? ("lost in " + std::to_string(static_cast<int>(idle + 0.5f)) + " s").c_str() : "-");
  return row;
}

}  // namespace

void LevelChecker::ConfigureFromEnvironment() {
  humanSeeds = 20;
  if (const char* seeds = std::getenv("COLDSNAP_CHECK_SEEDS"); seeds && *seeds) humanSeeds = std::max(0, std::atoi(seeds));
  const char* humans = std::getenv("COLDSNAP_CHECK_HUMANS");
  bothHumans = humans && std::string(humans) == "both";
  standardOnly = humans && std::string(humans) == "standard";
  if (const char* table = std::getenv("COLDSNAP_CHECK_TABLE"); table && *table) tablePath = table;
}

HumanFloor HumanFloor::For(int number) {
  if (number <= 0) return {true, 0};
  if (number <= 3) return {true, 0.95f};
  if (number <= 10) return {true, 0.85f};
  return {false, 0.60f};
}

std::vector<std::string> LevelChecker::AllTemplatePaths() {
  std::vector<std::string> paths;
  for (int n = 1; n <= LevelManager::kLevelCycle; ++n)
    paths.push_back(std::string(kRoof) + "Level_" + std::to_string(n) + (n <= 30 ? "_B" : ""));
  paths.push_back(std::string(kRoof) + "Level_Bonus");
  return paths;
}

engine::Assets& LevelChecker::Store() {
  if (!store_) store_ = std::make_shared<engine::Assets>();
  return *store_;
}

LevelChecker::Humans LevelChecker::HumansFor(int number) const {
  Humans h;
  const HumanFloor floor = HumanFloor::For(number);
  if (humanSeeds <= 0 || floor.share <= 0) return h;
  h.novice = bothHumans || (floor.novice && !standardOnly);
  h.standard = bothHumans || standardOnly || !floor.novice;
  h.needed = static_cast<int>(std::ceil(floor.share * static_cast<float>(humanSeeds) - 1e-3f));
  h.stopAt = bothHumans || standardOnly ? 0 : h.needed;
  return h;
}

LevelCheckResult LevelChecker::CheckRuns(const std::string& templatePath) {
  LevelCheckResult result;
  result.path = templatePath;
  const int number = NumberOf(templatePath);
  const Pick pick = PickFor(number);
  bool canKill = false;
  {
    ErrorCounter errors;
    Session s(dataDir_ + "/win", pick, services, Store());
    float seconds = 0;
    const Outcome outcome =
        Play(s, AutoplayPlayer::Mode::Win, pick.index, winLimitSeconds, frameTime_, seconds, &result, &canKill);
    if (outcome == Outcome::NoLevel) result.problems.push_back("the level did not spawn");
    else if (outcome == Outcome::Died) result.problems.push_back("the player died after " + std::to_string(int(seconds)) + " s: " + result.death);
    else if (outcome == Outcome::TimedOut) result.problems.push_back("not won within " + std::to_string(int(winLimitSeconds)) + " s");
    else result.winSeconds = seconds;
    if (errors.Errors()) result.problems.push_back(std::to_string(errors.Errors()) + " errors logged, first: " + errors.First());
  }
  if (number == 0) {
    result.idle = "n/a (bonus level)";
  } else if (!canKill) {
    result.idle = "n/a (stand-in enemies)";
  } else {
    // Idle: the tap starts the level and then nobody touches the screen; the enemies must win.
    Session s(dataDir_ + "/idle", pick, services, Store());
    float seconds = 0;
    const Outcome outcome =
        Play(s, AutoplayPlayer::Mode::Idle, pick.index, idleLimitSeconds, frameTime_, seconds, nullptr, nullptr);
    char text[48];
    std::snprintf(text, sizeof text, "lost in %.1f s", seconds);
    if (outcome == Outcome::Died) result.idle = text;
    else result.problems.push_back(outcome == Outcome::Won ? "won with an idle player" : "an idle player survived");
  }
  return result;
}

bool LevelChecker::PlaySeed(const std::string& templatePath, bool novice, int seed, const std::string& dir) {
  const Pick pick = PickFor(NumberOf(templatePath));
  Session s(dir, pick, services, Store());
  float seconds = 0;
  return Play(s, novice ? AutoplayPlayer::Mode::Novice : AutoplayPlayer::Mode::Human, pick.index, winLimitSeconds,
              frameTime_, seconds, nullptr, nullptr, static_cast<std::uint64_t>(seed), true) == Outcome::Won;
}

void LevelChecker::Judge(LevelCheckResult& result, int noviceWins, int noviceTries, int standardWins,
                         int standardTries) const {
  const HumanFloor floor = HumanFloor::For(NumberOf(result.path));
  const Humans h = HumansFor(NumberOf(result.path));
  if (!h.novice && !h.standard) return;
  result.humanSeeds = humanSeeds;
  result.noviceWins = h.novice ? noviceWins : -1;
  result.standardWins = h.standard ? standardWins : -1;
  result.humanTries = floor.novice ? (h.novice ? noviceTries : 0) : standardTries;
  const int wins = floor.novice ? result.noviceWins : result.standardWins;
  if (wins >= 0 && wins < h.needed) {
    char text[128];
    std::snprintf(text, sizeof text, "the %s player won %d of %d seeds, below the floor of %.0f %%",
                  floor.novice ? "novice" : "standard", wins, humanSeeds, floor.share * 100);
    result.problems.push_back(text);
  }
}

LevelCheckResult LevelChecker::Check(const std::string& templatePath) {
  LevelCheckResult result = CheckRuns(templatePath);
  const Humans h = HumansFor(NumberOf(templatePath));
  // Each player's seeds one after another, until the floor is decided.
  auto tally = [&](bool novice, int& wins, int& tries) {
    wins = 0;
    for (tries = 0; tries < humanSeeds && !Decided(wins, tries, humanSeeds, h.stopAt);)
      wins += PlaySeed(templatePath, novice, ++tries, dataDir_ + (novice ? "/novice" : "/human"));
  };
  int noviceWins = -1, noviceTries = 0, standardWins = -1, standardTries = 0;
  if (h.novice) tally(true, noviceWins, noviceTries);
  if (h.standard) tally(false, standardWins, standardTries);
  Judge(result, noviceWins, noviceTries, standardWins, standardTries);
  return result;
}

int LevelChecker::CheckAll(const std::function<void(const std::string&)>& out, const std::vector<int>& numbers) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> all = AllTemplatePaths();
  std::vector<std::string> paths;
  int failed = 0;
  for (int n : numbers) {
    if (n == 0) paths.push_back(all.back());
    else if (n >= 1 && n < static_cast<int>(all.size())) paths.push_back(all[static_cast<std::size_t>(n - 1)]);
    else {
      out("FAIL level " + std::to_string(n) + ": no such level number (1 to " + std::to_string(all.size() - 1) + ", or bonus)");
      ++failed;
    }
  }
  if (numbers.empty()) paths = all;
  const std::size_t total = paths.size() + static_cast<std::size_t>(failed);
  int withThrowers = 0, withFlyers = 0, withBoth = 0;
  // The cycle's human-like wins and tries, novice and standard (seeds cut short by a decided floor
  // are not counted).
  int humanWins[2] = {0, 0}, humanTries[2] = {0, 0};
  std::string table;  // the rows of the table of win rates, when one is wanted
  // Every level's win and idle runs are one job, and each try of a human-like player (one seed) is a
  // job of its own, run across the cores by worker processes that are kept from job to job: a job
  // costs nothing to start, and after a worker's first run its asset store is warm. A level's jobs
  // are neighbours, so its line comes out (in level order) as soon as its last job is in. Every run
  // seeds the game's generator and builds its runtime and scene afresh, so a try plays the same
  // wherever and after whatever it runs; merged in seed order, the tries stop where a player trying
  // one seed after another would, and the line is the one Check gives. Tries already ended turn
  // down the seeds a decided floor makes needless before they start.
  struct Piece {
    std::size_t level;
    int first = 0, last = 0;  // the seeds played; 0: the win and idle runs
    bool novice = false;
    std::size_t track() const { return level * 2 + (novice ? 0 : 1); }
  };
  std::vector<Piece> pieces;
  std::vector<std::size_t> firstPiece(paths.size() + 1, 0);
  std::vector<Humans> players(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    firstPiece[i] = pieces.size();
    players[i] = HumansFor(NumberOf(paths[i]));
    pieces.push_back({i});
    for (const bool novice : {true, false})
      if (novice ? players[i].novice : players[i].standard)
        for (int seed = 1; seed <= humanSeeds; ++seed) pieces.push_back({i, seed, seed, novice});
  }
  firstPiece[paths.size()] = pieces.size();
  // Each player's tries as they end (-1: not known yet), per level and seed; a job is needed unless
  // the seeds before it, all ended, decide its player's floor first.
  std::vector<std::vector<int>> won(paths.size() * 2, std::vector<int>(static_cast<std::size_t>(humanSeeds) + 1, -1));
  auto needed = [&](std::size_t j) {
    const Piece& p = pieces[j];
    if (p.first == 0) return true;
    const std::vector<int>& known = won[p.track()];
    int wins = 0;
    for (int tries = 0; tries < humanSeeds; ++tries) {
      if (Decided(wins, tries, humanSeeds, players[p.level].stopAt)) return p.first <= tries;
      const int k = known[static_cast<std::size_t>(tries + 1)];
      if (k < 0) return true;
      wins += k;
    }
    return true;
  };
  // Every level's win and idle runs start first (the longest jobs, and each in a process of its own),
  // then the tries, the biggest level files (more stages and enemies, longer to play) first, so no
  // long job is left running alone at the end; the seeds a floor may make needless wait until every
  // other job has started, one seed number at a time.
  std::vector<std::uintmax_t> sizes(paths.size(), 0);
  std::vector<std::size_t> bySize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    bySize[i] = i;
    std::error_code ec;
    const auto size = std::filesystem::file_size(
        std::filesystem::path(engine::DataRoot::Get()) / engine::Assets::FileName(paths[i]), ec);
    if (!ec) sizes[i] = size;
  }
  std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  auto later = [&](const Piece& p) { return p.first > 0 && players[p.level].stopAt > 0 && p.first > players[p.level].stopAt; };
  engine::ProcessPool::Plan plan;
  for (const bool runs : {true, false})
    for (std::size_t i : bySize)
      for (std::size_t j = firstPiece[i]; j < firstPiece[i + 1]; ++j)
        if ((pieces[j].first == 0) == runs && !later(pieces[j])) plan.startOrder.push_back(j);
  for (int seed = 1; seed <= humanSeeds; ++seed)
    for (std::size_t i : bySize)
      for (std::size_t j = firstPiece[i]; j < firstPiece[i + 1]; ++j)
        if (later(pieces[j]) && pieces[j].first == seed) plan.startOrder.push_back(j);
  plan.wanted = needed;
  // The win and idle runs count the errors logged, so each level's start in a process of its own as
  // it always did: an error logged once per process (a missing font) fails every level it touches.
  plan.sharesWorker = [&](std::size_t j) { return pieces[j].first > 0; };
  plan.ended = [&](std::size_t j, const engine::JobOutcome& outcome) {
    const Piece& p = pieces[j];
    if (p.first == 0 || !outcome.ok) return;
    for (std::size_t k = 0; k < outcome.text.size() && p.first + static_cast<int>(k) <= p.last; ++k)
      won[p.track()][static_cast<std::size_t>(p.first) + k] = outcome.text[k] == '1';
  };
  // What each level's jobs gave, gathered in job order.
  LevelCheckResult result;
  std::string broken;  // the first of the level's jobs that ended without a result
  int wins[2] = {0, 0}, tries[2] = {0, 0};
  bool decided[2] = {false, false};
  engine::ProcessPool::Run(
      pieces.size(), engine::ProcessPool::DefaultWorkers(),
      [&](std::size_t j, std::string& text) {
        const Piece& p = pieces[j];
        LevelChecker one(dataDir_ + "/" + std::to_string(p.level), frameTime_);
        one.winLimitSeconds = winLimitSeconds;
        one.idleLimitSeconds = idleLimitSeconds;
        one.services = services;
        one.humanSeeds = humanSeeds;
        one.bothHumans = bothHumans;
        one.standardOnly = standardOnly;
        Store();
        one.store_ = store_;  // this worker's store: warm from the jobs it ran before
        if (p.first == 0) {
          text = Encode(one.CheckRuns(paths[p.level]));
          return true;
        }
        // One character per seed: 1 won, 0 lost.
        const std::string dir = dataDir_ + "/" + std::to_string(p.level) + (p.novice ? "/novice-" : "/human-") + std::to_string(p.first);
        for (int seed = p.first; seed <= p.last; ++seed) text += one.PlaySeed(paths[p.level], p.novice, seed, dir) ? '1' : '0';
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return true;
      },
      [&](std::size_t j, const engine::JobOutcome& outcome) {
        const Piece& p = pieces[j];
        const int who = p.novice ? 0 : 1;
        if (!outcome.ok && broken.empty()) broken = outcome.text.empty() ? "no result" : outcome.text;
        if (p.first == 0) {
          result = LevelCheckResult{};
          wins[0] = wins[1] = tries[0] = tries[1] = 0;
          decided[0] = decided[1] = false;
          if (outcome.ok && !Decode(outcome.text, result) && broken.empty()) broken = "an unreadable result: " + outcome.text;
        } else if (outcome.ok && outcome.ran) {
          // The seeds in order, as Check plays them: stop where the floor is decided.
          for (const char c : outcome.text) {
            if (decided[who] || Decided(wins[who], tries[who], humanSeeds, players[p.level].stopAt)) {
              decided[who] = true;
              break;
            }
            ++tries[who];
            wins[who] += c == '1';
          }
        }
        if (j + 1 != firstPiece[p.level + 1]) return;
        const std::size_t i = p.level;
        std::string text;
        bool ok = false;
        if (!broken.empty()) {
          // A level whose job crashed has no verdict line of its own.
          text = "FAIL " + paths[i] + "\n     - " + broken;
        } else {
          Judge(result, players[i].novice ? wins[0] : -1, tries[0], players[i].standard ? wins[1] : -1, tries[1]);
          text = Describe(result);
          ok = result.Ok();
        }
        broken.clear();
        out(text);
        failed += !ok;
        int grounds = 0, throwers = 0, flyers = 0;
        if (const auto at = text.find("  kinds "); at != std::string::npos &&
            std::sscanf(text.c_str() + at, "  kinds %d ground, %d thrower, %d flyer", &grounds, &throwers, &flyers) == 3) {
          withThrowers += throwers > 0;
          withFlyers += flyers > 0;
          withBoth += throwers > 0 && flyers > 0;
        }
        int novice = -1, standard = -1, seeds = 0;
        if (const auto at = text.find("  humans "); at != std::string::npos &&
            std::sscanf(text.c_str() + at, "  humans %d novice, %d standard of %d", &novice, &standard, &seeds) == 3 &&
            text.find("(floor decided", at) == std::string::npos) {
          if (novice >= 0) humanWins[0] += novice, humanTries[0] += seeds;
          if (standard >= 0) humanWins[1] += standard, humanTries[1] += seeds;
        }
        if (!tablePath.empty()) table += TableRow(paths[i], text);
      },
      plan);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char kinds[160];
  std::snprintf(kinds, sizeof kinds, "check-levels kinds: %d levels with throwers, %d with flyers, %d with both",
                withThrowers, withFlyers, withBoth);
  out(kinds);
  char humans[192];
  auto rate = [](int wins, int tries) { return tries ? 100.0 * wins / tries : 0.0; };
  std::snprintf(humans, sizeof humans,
                "check-levels humans: novice won %d of %d tries (%.1f %%), standard %d of %d (%.1f %%) over the levels played out",
                humanWins[0], humanTries[0], rate(humanWins[0], humanTries[0]), humanWins[1], humanTries[1],
                rate(humanWins[1], humanTries[1]));
  out(humans);
  char summary[160];
  std::snprintf(summary, sizeof summary, "check-levels: %d of %zu levels passed, %d failed, %.1f s", int(total) - failed,
                total, failed, wall);
  out(summary);
  if (!tablePath.empty()) {
    std::FILE* f = std::fopen(tablePath.c_str(), "w");
    if (!f) {
      out("FAIL the table of win rates could not be written to " + tablePath);
      return failed + 1;
    }
    std::fputs(TableHeader(humanSeeds).c_str(), f);
    std::fputs(table.c_str(), f);
    std::fputs(("\n" + std::string(humans + std::strlen("check-levels humans: ")) + "\n").c_str(), f);
    std::fclose(f);
    out("check-levels: the table of win rates is in " + tablePath);
  }
  return failed;
}

}  // namespace coldsnap
