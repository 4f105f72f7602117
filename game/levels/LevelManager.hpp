#pragma once
// The level flow of the gameplay scene: keeps the stored level index, chooses and spawns the level,
// follows freezing and destruction, moves the player from stage to stage, decides success and
// failure and reports every level and stage step to analytics.
//
// Analytics level ids are LevelIndex × 1000 + 1000 + the stage event index; each id and kind
// (start, success, fail) is sent at most once per scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/levels/Level.hpp"

namespace engine {
class Assets;
class Preferences;
}

namespace coldsnap {

class GameEvents;
class IHittable;
class HeliStage;
class InterstitialController;
class PlayerCameraHandler;
class PlayerHandler;
class PlayerMovement;
class SceneLightingManager;
class Stage;
class UiManager;
class UserDataManager;

class LevelManager : public engine::Behaviour {
 public:
  static constexpr const char* kLevelIndexKey = "_levelIndex";
  static constexpr int kLevelCycle = 70;
  // The highest level index kept: "LEVEL " shows the index plus one, which must still fit.
  static constexpr std::int32_t kMaxLevelIndex = 2147483646;

  // The stored level index, read once per scene. A value stored as an integral float or as decimal
  // text is taken over; a negative or unusable one reads as 0 and one past the top as the top. Any
  // such repair is logged with the file and the key, the stored value is kept in a file beside the
  // store, and the repaired value is written back at once.
  static std::int32_t ReadStoredLevelIndex(engine::Preferences& preferences);

 private:
  Level* SpawnLevel(const std::string& path);

 public:

  static void Describe(engine::TypeBuilder<LevelManager>& type);
  void Installer(GameEvents& gameEvents, UserDataManager& userDataManager,
                 InterstitialController& interstitialController, SceneLightingManager& sceneLightingManager,
                 engine::Preferences& preferences, engine::Assets& assets, PlayerHandler* playerHandler = nullptr,
                 PlayerCameraHandler* playerCameraHandler = nullptr, PlayerMovement* playerMovement = nullptr,
                 UiManager* uiManager = nullptr);

  // Whether the last level that ended in this run was won. Survives scene reloads: the run's
  // RunState holds it (false, and not kept, outside a run).
  static bool FirstLevelCompleted();
  static void SetFirstLevelCompleted(bool value);

  std::int32_t LevelIndex();
  void SetLevelIndex(std::int32_t value);
  bool IsBossLevel() const;
  std::int32_t DynamicLevelIndex() { return GetDynamicLevelIndex(); }
  std::int32_t GetDynamicLevelIndex();

  // The resource path of the level template for a stored level index.
  static std::string TemplatePathFor(std::int32_t levelIndex, bool isBonusLevel, bool test = false,
                                     std::int32_t testLevelId = 0);

  // Lighting, level choice, spawn and set-up of the level for the stored index. A template that is
  // missing or malformed is reported (file and field) and leaves the scene without a level.
  void Initialize(bool isBonusLevel);
  // The set-up after the spawn: the copy becomes the current level and is initialised, the hub
  // hears OnLevelPreparing and OnLevelGenerated, the player takes the first start point.
  void InitializeWith(Level& spawned);
  void StartLevel();
  Level* GetCurrentLevel() const { return _currentLevel.Get(); }
  // Fight stages only (the end stage is not counted); 0 without a level.
  int GetStageCount() const;
  void EnemyFreezed(IHittable& iHittable);
  void EnemyDestroyed(IHittable& iHittable);
  void LevelSuccess();
  void LevelCompleted();
  void LevelFail();
  void NextLevel();
  void LevelStartEvent();
  void LevelSuccessEvent();
  void LevelFailEvent();
  std::string GetLevelIdForCurrentLevel();
  std::string GetLevelIdForBalanceEvent(std::int32_t levelId) const;
  void PauseLevel(bool value);

  int StageEventIndex() const { return _stageEventIndex; }

  // Authored test mode: play `_testLevelId` instead of the number the index selects.
  bool _test = false;
  std::int32_t _testLevelId = 0;

 private:
  std::string CurrentLevelId();
  void OnStageCompleted(Stage& stage);
  void StageCleared(Stage& stage);
  void FinishByWalk();
  void EnableFireHand();
  bool NoEnemyAwaitsDestruction(IHittable& destroyed);

  engine::Handle<Level> _currentLevel;
  std::int32_t _levelIndex = -1;
  GameEvents* _gameEvents = nullptr;
  UserDataManager* _userDataManager = nullptr;
  InterstitialController* _interstitialController = nullptr;
  engine::Handle<SceneLightingManager> _sceneLightingManager;
  engine::Preferences* _preferences = nullptr;
  engine::Assets* _assets = nullptr;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<PlayerMovement> _playerMovement;
  engine::Handle<HeliStage> _heliStage;  // looked up on the first success that needs it
  engine::Handle<UiManager> _uiManager;  // none: the level end panels are not shown
  std::vector<std::string> _sendedEvents;
  int _stageEventIndex = 1;
  // Until the destroy manager exists: the frozen hittables that must still be shattered.
  std::vector<engine::Handle<IHittable>> _awaitingDestruction;
};

}  // namespace coldsnap
