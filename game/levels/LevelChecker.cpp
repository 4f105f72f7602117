#include "game/levels/LevelChecker.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/GameBoot.hpp"
#include "game/enemies/EnemyHandler.hpp"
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

// One gameplay scene with its own services, as the boot builds them.
struct Session {
  Session(const std::string& dir, const Pick& pick) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    app = &rt.Emplace<engine::Application>(rt, true, dir);
    prefs = &rt.Emplace<engine::Preferences>(app->PreferencesPath());
    prefs->SetInt(LevelManager::kLevelIndexKey, pick.index);
    auto& input = rt.Emplace<engine::Input>(rt);
    pointer = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>());
    rt.Emplace<engine::UiSystem>(rt);  // the menus take the starting tap
    auto& assets = rt.Emplace<engine::Assets>();
    scenes = &rt.Emplace<engine::SceneManager>(rt, assets, GameBoot::BuildList());
    scenes->ProjectContainer().BindInstance(*prefs);
    scenes->ProjectContainer().BindInstance(*app);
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
}

enum class Outcome { Won, Died, TimedOut, NoLevel };

// Plays one scene: a tap starts the level; `win` leaves the rest to the level, idle does nothing.
Outcome Play(Session& s, int index, float limit, float dt, float& seconds, LevelCheckResult* structure,
             bool* hasChasers) {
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
  // The stand-ins freeze by themselves; only enemies that chase the player can make it lose.
  if (hasChasers) *hasChasers = !level->GetGameObject().GetComponentsInChildren<EnemyHandler>(true).empty();
  engine::Handle<PlayerHandler> player(s.rt.ActiveScene().FindFirst<PlayerHandler>(true));
  s.pointer->PressAt({270, 480});
  s.rt.Frame(dt);
  s.pointer->Release();
  seconds = 0;
  for (; seconds < limit; seconds += dt) {
    s.rt.Frame(dt);
    if (s.prefs->GetInt(LevelManager::kLevelIndexKey) > index) return Outcome::Won;
    if (player && player->IsDead()) return Outcome::Died;
  }
  return Outcome::TimedOut;
}

}  // namespace

std::vector<std::string> LevelChecker::AllTemplatePaths() {
  std::vector<std::string> paths;
  for (int n = 1; n <= LevelManager::kLevelCycle; ++n)
    paths.push_back(std::string(kRoof) + "Level_" + std::to_string(n) + (n <= 30 ? "_B" : ""));
  paths.push_back(std::string(kRoof) + "Level_Bonus");
  return paths;
}

LevelCheckResult LevelChecker::Check(const std::string& templatePath) {
  LevelCheckResult result;
  result.path = templatePath;
  const int number = NumberOf(templatePath);
  const Pick pick = PickFor(number);
  bool canKill = false;
  {
    ErrorCounter errors;
    Session s(dataDir_ + "/win", pick);
    float seconds = 0;
    const Outcome outcome = Play(s, pick.index, winLimitSeconds, frameTime_, seconds, &result, &canKill);
    if (outcome == Outcome::NoLevel) result.problems.push_back("the level did not spawn");
    else if (outcome == Outcome::Died) result.problems.push_back("the player died");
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
    // The ground enemies chase through the scene, which the win run no longer holds, so a fresh one.
    Session s(dataDir_ + "/idle", pick);
    float seconds = 0;
    const Outcome outcome = Play(s, pick.index, idleLimitSeconds, frameTime_, seconds, nullptr, nullptr);
    if (outcome == Outcome::Died) result.idle = "lost in " + std::to_string(int(seconds)) + " s";
    else result.problems.push_back(outcome == Outcome::Won ? "won with an idle player" : "an idle player survived");
  }
  return result;
}

int LevelChecker::CheckAll(const std::function<void(const std::string&)>& out) {
  const auto start = std::chrono::steady_clock::now();
  int failed = 0;
  for (const std::string& path : AllTemplatePaths()) {
    const LevelCheckResult r = Check(path);
    char line[512];
    std::snprintf(line, sizeof line, "%-4s %-34s stages %d  win %5.1f s  idle %s", r.Ok() ? "ok" : "FAIL",
                  path.c_str(), r.fightStages, r.winSeconds, r.idle.c_str());
    std::string text = line;
    for (const auto& p : r.problems) text += "\n     - " + p;
    out(text);
    failed += !r.Ok();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char summary[160];
  std::snprintf(summary, sizeof summary, "check-levels: %d of %zu levels passed, %d failed, %.1f s", int(AllTemplatePaths().size()) - failed,
                AllTemplatePaths().size(), failed, wall);
  out(summary);
  return failed;
}

}  // namespace coldsnap
