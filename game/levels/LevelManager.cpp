/*
 * Carries a level from template to result through steps that often finish in later callbacks.
 * Initialize spawns the level for the stored index and StartLevel enables its first stage.
 * EnemyFreezed closes a stage, and StageCleared prepares the next one or, at the end stage, arms
 * the fire hand. EnemyDestroyed then leads to LevelSuccess and, after the exit, to LevelCompleted,
 * which moves the index on. Winning and losing both check and set the level's IsLevelCompleted, so
 * only the first of them counts. Installer must run before the rest, as it supplies the services
 * and event subscriptions.
 */
#include "game/levels/LevelManager.hpp"

#include <algorithm>
#include <optional>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/core/RunState.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/enemies/IHittable.hpp"
#include "engine/di/Container.hpp"
#include "game/levels/HeliStage.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/SceneLightingManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/InterstitialController.hpp"
#include "game/services/Strings.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/LevelFailPanel.hpp"
#include "game/ui/panels/DynamicRewardsHandler.hpp"
#include "game/ui/panels/LevelSuccessPanel.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelManager);

namespace coldsnap {
namespace {
// Position in the 70-level cycle. A negative stored index (a damaged store) counts as its distance
// into the cycle rather than selecting a template that cannot exist.
std::int32_t CyclePosition(std::int32_t levelIndex) {
  // The C++ remainder takes the sign of the dividend, so -1 gives -1 here and becomes 69 below,
  // while 70 gives 0 and starts the cycle again.
  const std::int32_t n = levelIndex % LevelManager::kLevelCycle;
  return n < 0 ? n + LevelManager::kLevelCycle : n;
}
}  // namespace

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& type) {
  type.Field("_test", &LevelManager::_test).Field("_testLevelId", &LevelManager::_testLevelId);
}

bool LevelManager::FirstLevelCompleted() {
  const RunState* run = RunState::Current();
  return run && run->firstLevelCompleted;
}

void LevelManager::SetFirstLevelCompleted(bool value) {
  if (RunState* run = RunState::Current()) run->firstLevelCompleted = value;
}

void LevelManager::Installer(GameEvents& gameEvents, UserDataManager& userDataManager,
                             InterstitialController& interstitialController,
                             SceneLightingManager& sceneLightingManager, engine::Preferences& preferences,
                             engine::Assets& assets, PlayerHandler* playerHandler,
                             PlayerCameraHandler* playerCameraHandler, PlayerMovement* playerMovement, UiManager* uiManager) {
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _playerMovement = engine::Handle<PlayerMovement>(playerMovement);
  _uiManager = engine::Handle<UiManager>(uiManager);
  // The services passed by reference are kept mostly as plain pointers, so they must outlive this
  // behaviour. The optional scene objects above sit in handles, which are checked at each use.
  _assets = &assets;
  _gameEvents = &gameEvents;
  _userDataManager = &userDataManager;
  _interstitialController = &interstitialController;
  _sceneLightingManager = &sceneLightingManager;
  _preferences = &preferences;
  _sendedEvents.clear();
  gameEvents.OnStageStarted.Subscribe(*this, [this](Stage&) { LevelStartEvent(); });
  gameEvents.OnStageCompleted.Subscribe(*this, [this](Stage& stage) { OnStageCompleted(stage); });
  // LevelFail does not record the loss itself; this subscription does, when OnLevelCompleted
  // arrives with false.
  gameEvents.OnLevelCompleted.Subscribe(*this, [](Level&, bool success) { SetFirstLevelCompleted(success); });
  // Frozen hittables wait to be shattered; the destroy manager takes this over when it exists.
  gameEvents.OnEnemyFreezed.Subscribe(*this, [this](IHittable& h) {
    if (h.HittableType() == HittableType::NeedDestroyed) _awaitingDestruction.emplace_back(h);
  });
}

std::int32_t LevelManager::ReadStoredLevelIndex(engine::Preferences& preferences) {
  const engine::Preferences::IntReading stored = preferences.ReadIntOfAnyType(kLevelIndexKey);
  if (!stored.present) return 0;
  // A value that cannot be read as a number becomes 0 here, and the missing optional is what
  // selects the first message below.
  std::int32_t index = stored.value.value_or(0);
  std::string problem;
  if (!stored.value) problem = "is not a level index; starting from level index 0";
  else if (index < 0) problem = "is negative; starting from level index 0";
  else if (index > kMaxLevelIndex) problem = "is past the last level index; using " + std::to_string(kMaxLevelIndex);
  else if (!stored.exact) problem = "is stored as another type; read as level index " + std::to_string(index);
  // Only a clean reading leaves without touching the store. Text "12" keeps its value 12 but still
  // goes on, so that it is rewritten as an integer; -3 goes on to be clamped to 0.
  if (problem.empty()) return index;
  index = std::clamp(index, 0, kMaxLevelIndex);
  std::string keepProblem;
  // The old value has to be set aside before SetInt overwrites it. If that fails, the repair still
  // goes ahead and the warning carries the reason in place of a file name.
  const std::string kept = preferences.KeepAside("levelindex", stored.stored + "\n", keepProblem);
  engine::Log::Warningf("LevelManager => {}: \"{}\" holds {}, which {}; the stored value is kept in {}",
                        preferences.FilePath(), kLevelIndexKey, stored.stored, problem,
                        kept.empty() ? "no file (" + keepProblem + ")" : kept);
  preferences.SetInt(kLevelIndexKey, index);
  return index;
}

std::int32_t LevelManager::LevelIndex() {
  // -1 marks an index not read yet; the reader and the setter both clamp to 0 or more, so it
  // cannot come back. Called before Installer, this caches 0 and the store is not read afterwards.
  if (_levelIndex == -1) _levelIndex = _preferences ? ReadStoredLevelIndex(*_preferences) : 0;
  return _levelIndex;
}

void LevelManager::SetLevelIndex(std::int32_t value) {
  _levelIndex = std::clamp(value, 0, kMaxLevelIndex);
  if (_preferences) _preferences->SetInt(kLevelIndexKey, _levelIndex);
}

bool LevelManager::IsBossLevel() const {
  const Level* level = GetCurrentLevel();
  return level && level->IsBossLevel();
}

std::int32_t LevelManager::GetDynamicLevelIndex() { return CyclePosition(LevelIndex()); }

std::string LevelManager::TemplatePathFor(std::int32_t levelIndex, bool isBonusLevel, bool test,
                                          std::int32_t testLevelId) {
  // Positions are zero-based and template numbers one-based: index 29 gives Level_30_B, index 30
  // gives Level_31 and index 75 wraps to position 5, Level_6_B. With the bonus flag, index 75
  // gives Level_Bonus instead, but index 70 wraps to position 0, which is excluded, and stays
  // Level_1_B.
  const std::int32_t n = CyclePosition(levelIndex);
  if (isBonusLevel && n % 5 == 0 && n != 0) return "Levels/AllLevels/Roof/Level_Bonus";
  const std::int32_t number = test ? testLevelId : n + 1;
  return "Levels/AllLevels/Roof/Level_" + std::to_string(number) + (n < 30 ? "_B" : "");
}

void LevelManager::Initialize(bool isBonusLevel) {
  // Lighting is set up before the spawn, so a look that the level applies on start is laid over a
  // prepared scene.
  if (_sceneLightingManager) _sceneLightingManager->SetupScene(isBonusLevel);
  if (!_assets) return;
  const std::string path = TemplatePathFor(LevelIndex(), isBonusLevel, _test, _testLevelId);
  if (Level* level = SpawnLevel(path)) {
    InitializeWith(*level);
    return;
  }
  // The run reports the broken file (a non-zero exit code), and the player still gets a level: the
  // next one of the cycle that loads. Winning it moves the index past the broken one.
  if (auto* app = GetRuntime().Find<engine::Application>()) app->SetExitCode(1);
  // Steps 1 to 69 visit every other position of the cycle once. The step is added to the cycle
  // position, not to the stored index, because near kMaxLevelIndex that sum would overflow 32
  // bits.
  for (std::int32_t step = 1; step < kLevelCycle; ++step) {
    const std::string other = TemplatePathFor(CyclePosition(LevelIndex()) + step, false, _test, _testLevelId);
    if (Level* level = SpawnLevel(other)) {
      engine::Log::Errorf("LevelManager => level index {}: playing {} in its place", LevelIndex(), other);
      InitializeWith(*level);
      return;
    }
  }
}

Level* LevelManager::SpawnLevel(const std::string& path) {
  // Kept only among the last few read (a retry reads its level again): a session goes through
  // every level of the cycle, and keeping each one's template would grow memory by the whole set.
  auto levelTemplate = _assets->ReadTemplateKept(path);
  if (!levelTemplate) {
    engine::Log::Errorf("LevelManager => level index {} has no playable level: {}", LevelIndex(), levelTemplate.Error());
    return nullptr;
  }
  // The template carries the injecting marker, so its behaviours are injected from the scene
  // container before the copy wakes.
  engine::GameObject& copy = (*levelTemplate)->Spawn(GetScene(), engine::Vec3(0.0f), engine::kIdentity);
  Level* level = copy.GetComponent<Level>();
  // The copy is already in the scene at this point, so it is destroyed before returning null;
  // otherwise it would stay there beside the level Initialize tries next.
  if (!level) {
    engine::Log::Errorf("LevelManager => {}: the root object has no Level behaviour", engine::Assets::FileName(path));
    GetScene().Destroy(copy);
  }
  return level;
}

void LevelManager::InitializeWith(Level& spawned) {
  // Set before InitializeLevel and the events, so that code they call can already reach the level
  // through GetCurrentLevel.
  _currentLevel = spawned;
  spawned.InitializeLevel();
  // A level whose last stage is not an end stage would run past its stages after the last fight.
  const Stage* last = spawned.GetStage(spawned.GetStageCount() - 1);
  // This only reports: the level stays playable up to its last fight, where StageCleared finds no
  // next stage and stops.
  if (!last || !last->IsItEndStage())
    engine::Log::Errorf("LevelManager => level \"{}\": the last stage must be the end stage (_isItEndStage)",
                        spawned.Name());
  if (_gameEvents) {
    _gameEvents->OnLevelPreparing.Invoke(spawned);
    _gameEvents->OnLevelGenerated.Invoke(spawned);
  }
  if (PlayerHandler* player = _playerHandler.Get()) player->Initialize();
}

void LevelManager::StartLevel() {
  Level* level = GetCurrentLevel();
  if (!level) return;
  // Listeners hear of the level before its first stage is enabled, so OnLevelStarted comes ahead
  // of whatever the stage sets off.
  if (_gameEvents) _gameEvents->OnLevelStarted.Invoke(*level);
  level->EnableStage();
}

int LevelManager::GetStageCount() const {
  const Level* level = GetCurrentLevel();
  // A level with three fights and an end stage has four stages and returns 3; OnStageCompleted
  // compares its event counter with this number.
  return level ? level->GetStageCount() - 1 : 0;
}

void LevelManager::EnemyFreezed(IHittable& iHittable) {
  Level* level = GetCurrentLevel();
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  if (!stage) return;
  // The stage counts the freeze before the hub announces it, so listeners see the updated stage.
  // The event goes out for every freeze, even when the stage is not done or the level has already
  // ended.
  const bool done = stage->EnemyFreezed(iHittable);
  if (_gameEvents) _gameEvents->OnEnemyFreezed.Invoke(iHittable);
  // A lost level stays lost: a beam held on through the blow may still freeze the stage's last
  // enemy, but that must not clear the stage (the next one would start and bring the player back to
  // life under the fail panel).
  if (!done || level->IsLevelCompleted) return;
  engine::Handle<Stage> cleared(stage);
  // The stage closes asynchronously. StageCleared expects the level's current stage to be the
  // following one by the time this callback runs, and the handle drops the call if the cleared
  // stage has gone.
  level->DisableStage([this, cleared] {
    if (cleared) StageCleared(*cleared);
  });
}

void LevelManager::StageCleared(Stage& stage) {
  Level* level = GetCurrentLevel();
  Stage* next = level ? level->GetCurrentStage() : nullptr;
  if (!next) {
    engine::Log::Errorf("LevelManager => the level has no end stage after stage \"{}\"", stage.Name());
    return;
  }
  if (next->IsItEndStage()) {
    if (_gameEvents) _gameEvents->OnLevelFreezeCompleted.Invoke(*next);
    // The delay runs on its own; the start event below is logged at once. It covers the shattering
    // step, under the id that the last fight's success moved the counter to.
    Invoke(0.33f, [this] { EnableFireHand(); });
    LevelStartEvent();
    return;
  }
  const float pause = level->IsFlyingEnemyLevel() ? 1.33f : 0.5f;
  // Read now and captured by value, so the delayed step does not need the cleared stage to exist
  // any more.
  const bool run = stage.RunToNextStage;
  engine::Handle<Stage> nextHandle(next);
  engine::Handle<Level> levelHandle(level);
  Invoke(pause, [this, run, nextHandle, levelHandle] {
    if (!nextHandle) return;
    // The camera is released and sent back before the player moves to the next stage. The stage is
    // enabled only from PrepareStage's callback, so the fight cannot begin before the preparation
    // reports back.
    if (PlayerCameraHandler* camera = _playerCameraHandler.Get()) {
      camera->Disable();
      camera->ResetCamera(0.3f);
    }
    nextHandle->PrepareStage(run, [levelHandle] {
      if (levelHandle) levelHandle->EnableStage();
    });
  });
}

void LevelManager::EnableFireHand() {
  if (PlayerHandler* player = _playerHandler.Get()) player->Enable(HandType::Fire);
}

void LevelManager::EnemyDestroyed(IHittable& iHittable) {
  if (_gameEvents) _gameEvents->OnEnemyDestroyed.Invoke(iHittable);
  // Success waits for the last enemy. A further call after that may get this far again, but
  // LevelSuccess returns early once the level is marked completed.
  if (!NoEnemyAwaitsDestruction(iHittable)) return;
  if (_gameEvents) _gameEvents->OnAllEnemiesDestroyed.Invoke();
  LevelSuccess();
}

bool LevelManager::NoEnemyAwaitsDestruction(IHittable& destroyed) {
  // The scene's destroy manager keeps the list (and the count the rewards pay for) when it is bound.
  if (engine::Container* c = engine::Container::ForScene(GetScene()))
    if (DestroyEnemyManager* destroyManager = c->Resolve<DestroyEnemyManager>()) return destroyManager->EnemyDestroyed(destroyed);
  const engine::Handle<IHittable> h(destroyed);
  // Handles whose object has gone are dropped too, or they would keep the list from emptying. With
  // A and B waiting, destroying A leaves B and returns false; destroying B empties the list, and
  // the stage must then also have no normal enemies left.
  std::erase_if(_awaitingDestruction, [&](const engine::Handle<IHittable>& e) { return e == h || !e; });
  Level* level = GetCurrentLevel();
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  return _awaitingDestruction.empty() && (!stage || stage->GetNormalEnemies().empty());
}

void LevelManager::LevelSuccess() {
  Level* level = GetCurrentLevel();
  if (!level || level->IsLevelCompleted) return;
  if (PlayerHandler* player = _playerHandler.Get()) player->DisableHands();
  if (PlayerCameraHandler* camera = _playerCameraHandler.Get()) {
    camera->Disable();
    camera->ResetCamera(0.4f);
  }
  // Marked before the exit is played, so a blow landing during the walk or flight cannot turn the
  // win into a loss through LevelFail.
  level->IsLevelCompleted = true;
  SetFirstLevelCompleted(true);
  // Logged while the index still names the level being won; LevelCompleted advances it only after
  // the exit.
  LevelSuccessEvent();
  Stage* stage = level->GetCurrentStage();
  // The order sets the priority: a stage that forces the finish skips the walk even if it also
  // asks for one, and the helicopter is used only when neither flag applies.
  if (stage && stage->ForceToFinish()) {
    Invoke(1.0f, [this] { LevelCompleted(); });
  } else if (stage && stage->MoveStartPointEndFinish) {
    Invoke(0.6f, [this] { FinishByWalk(); });
  } else {
    // The helicopter exit: the helicopter stage adds itself to the scene container when it starts.
    // A level without one would never finish, so it finishes as a forced finish does, after 1 s.
    if (!_heliStage) {
      engine::Container* container = engine::Container::ForScene(GetScene());
      _heliStage = engine::Handle<HeliStage>(container ? container->Resolve<HeliStage>() : nullptr);
    }
    if (HeliStage* heli = _heliStage.Get()) {
      heli->MoveToHelicopter([this] { LevelCompleted(); });
    } else {
      engine::Log::Warning("LevelManager => the level has no helicopter stage; finishing after 1 s");
      Invoke(1.0f, [this] { LevelCompleted(); });
    }
  }
}

void LevelManager::FinishByWalk() {
  // Walk to the end stage's start point, turn to its rotation, then complete. Whatever is missing
  // is skipped, so the level still completes.
  Level* level = GetCurrentLevel();
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  StartStagePoint* start = stage ? stage->GetStartStagePoint() : nullptr;
  PlayerMovement* movement = _playerMovement.Get();
  if (!start || !movement) {
    LevelCompleted();
    return;
  }
  engine::Handle<StartStagePoint> point(start);
  // Completion hangs on the callbacks: arriving starts the turn, and the end of the turn completes
  // the level. The camera and the point are checked on arrival because either may have gone during
  // the walk.
  movement->MoveTo({movement->GetTransform().Position(), start->GetPointPoisiton()}, [this, point] {
    PlayerCameraHandler* camera = _playerCameraHandler.Get();
    if (!camera || !point) {
      LevelCompleted();
      return;
    }
    camera->LookPlayer(point->GetTransform().EulerAngles(), [this] { LevelCompleted(); });
  }, -1);
}

void LevelManager::LevelCompleted() {
  // The level's gold is owed from the moment the index moves on, and what the level-end handlers
  // pay (the shatter bonus) belongs to the same moment: all of it reaches the disk in one write.
  const std::int32_t won = LevelIndex();
  const std::int32_t earnings = DynamicRewardsHandler::EarningsIn(GetScene());
  {
    std::optional<engine::Preferences::Batch> batch;
    // The batch lasts until the closing brace, after the OnLevelCompleted handlers have run. A
    // payment moved below the brace would no longer share the write with the new index, and
    // without preferences there is no batch at all.
    if (_preferences) batch.emplace(*_preferences);
    SetLevelIndex(won == kMaxLevelIndex ? kMaxLevelIndex : won + 1);
    if (_userDataManager) _userDataManager->AddPendingReward(earnings);
    if (_uiManager) _uiManager->ShowView<LevelSuccessPanel>();
    Level* level = GetCurrentLevel();
    if (level && _gameEvents) _gameEvents->OnLevelCompleted.Invoke(*level, true);
  }
  engine::Log::Infof("LevelManager => level index {} won; {} gold owed until the reward screen pays it", won, earnings);
}

void LevelManager::LevelFail() {
  Level* level = GetCurrentLevel();
  if (!level || level->IsLevelCompleted) return;
  // The index is left alone, so the next Initialize selects the same level again. LevelFailEvent
  // does not move the stage counter either.
  level->IsLevelCompleted = true;
  if (_uiManager) _uiManager->ShowView<LevelFailPanel>();
  if (_gameEvents) _gameEvents->OnLevelCompleted.Invoke(*level, false);
  LevelFailEvent();
}

// Moves the index on without reward, panel or events, and stays at the top instead of passing it.
void LevelManager::NextLevel() { SetLevelIndex(LevelIndex() == kMaxLevelIndex ? kMaxLevelIndex : LevelIndex() + 1); }

std::string LevelManager::CurrentLevelId() {
  // Index 12 with counter 3 gives 13003. The product is taken in 64 bits because a large index
  // times 1000 does not fit in 32.
  return std::to_string(static_cast<std::int64_t>(LevelIndex()) * 1000 + 1000 + _stageEventIndex);
}

std::string LevelManager::GetLevelIdForCurrentLevel() { return CurrentLevelId(); }

std::string LevelManager::GetLevelIdForBalanceEvent(std::int32_t levelId) const {
  // Here levelId is used without the extra 1000, and the counter is taken one back. With levelId
  // 13 and counter 3 the result is 13002, the id that index 12 had before its latest success
  // event.
  return std::to_string(static_cast<std::int64_t>(levelId) * 1000 + _stageEventIndex - 1);
}

void LevelManager::LevelStartEvent() {
  const std::string id = CurrentLevelId();
  const std::string key = id + "_start";
  // A start can be requested both by OnStageStarted and by StageCleared; the key, such as
  // "1001_start", lets only the first request for an id through.
  if (std::find(_sendedEvents.begin(), _sendedEvents.end(), key) != _sendedEvents.end()) return;
  _sendedEvents.push_back(key);
  Halvex::Analytics::LogLevelStarted(id);
  engine::Log::Info("Level Start => " + id);
}

void LevelManager::LevelSuccessEvent() {
  const std::string id = CurrentLevelId();
  const std::string key = id + "_success";
  if (std::find(_sendedEvents.begin(), _sendedEvents.end(), key) != _sendedEvents.end()) return;
  _sendedEvents.push_back(key);
  Halvex::Analytics::LogLevelSucceeded(id, 0);
  engine::Log::Info("Level Success => " + id);
  // Moves on to the next step's id: after "1001_success" the next start is "1002_start". Because
  // the id changes here, the key check does not stop a second call for the same step, so callers
  // must call this once per step.
  ++_stageEventIndex;
}

void LevelManager::LevelFailEvent() {
  const std::string id = CurrentLevelId();
  const std::string key = id + "_fail";
  if (std::find(_sendedEvents.begin(), _sendedEvents.end(), key) != _sendedEvents.end()) return;
  _sendedEvents.push_back(key);
  Halvex::Analytics::LogLevelFailed(id, 0);
  // Read at the moment of failure; without a user data manager the balance is reported as 0.
  const std::int64_t gold = _userDataManager ? _userDataManager->GetGold() : 0;
  Halvex::Analytics::LogEvent(Strings::LEVEL_FAIL_BALANCE, {{Strings::LEVEL_FAIL_BALANCE, gold}, {Strings::LEVEL_ID, id}});
  engine::Log::Info("Level Fail => " + id);
}

void LevelManager::OnStageCompleted(Stage& /*stage*/) {
  // Must come first, since it advances the counter that the conditions below compare.
  LevelSuccessEvent();
  if (!_interstitialController || _interstitialController->GetIntersititialType() != IntersititialType::InterStage ||
      !_interstitialController->IsInterstitialAdsReady())
    return;
  Halvex::Analytics::GetGroupForABTest(Strings::INTER_V0);
  const int c = GetStageCount();
  // With three fights, the first clear moves the counter to 2 and the second to 3, so the ad comes
  // before the last fight. Levels with one fight or more than four get none by this rule; a boss
  // level also gets one after its first cleared stage.
  const bool betweenStages = (c == 2 || c == 3 || c == 4) && _stageEventIndex == c;
  const bool bossMidway = IsBossLevel() && _stageEventIndex == 2;
  if (!betweenStages && !bossMidway) return;
  // A local copy lets the callback capture the controller alone, so it does not depend on this
  // level manager still existing when the ad closes.
  InterstitialController* controller = _interstitialController;
  Halvex::AdManager::Instance().ShowInterstitialAd(Strings::LEVEL_INTER_STAGE_IS,
                                                   [controller] { controller->RewardedAdCompleted(); });
}

void LevelManager::PauseLevel(bool value) {
  Level* level = GetCurrentLevel();
  auto* enemies = level ? level->GetAllEnemies() : nullptr;
  if (!enemies) return;
  // Entries can refer to enemies that no longer exist, so each one is checked before the call.
  for (auto& e : *enemies)
    if (e) e->PauseHittable(value);
}

}  // namespace coldsnap
