#pragma once
// One standing position of a level and the hittables the player deals with from there. The end
// stage (last) is a marker that is never enabled; its flags decide how a won level ends.
//
// Stages hold their hittables, barrels and pushable props by handle: a shattered enemy's object is
// destroyed while the stage lives on. A stage that ends takes its barrels away, except when the
// level goes on to shatter the statues from here (the last fight stage): they are what the fire
// hand may set off.
#include <functional>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/BonusLevelStage.hpp"
#include "game/levels/StartStagePoint.hpp"

namespace coldsnap {

class Barrel;
class EnemyHandler;
class GameEvents;
class Level;
class PushableObject;
class PlayerCameraHandler;
class PlayerMovement;

class Stage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Stage>& type);
  void Installer(GameEvents& gameEvents, PlayerCameraHandler* playerCameraHandler = nullptr,
                 PlayerMovement* playerMovement = nullptr);

  bool IsItEndStage() const { return _isItEndStage; }
  bool ForceToFinish() const { return _forceToFinish; }
  void SetForceToFinish(bool value) { _forceToFinish = value; }
  // A bonus stage runs its BonusLevelStage instead of hittables.
  bool IsItBonusLevel() const;
  coldsnap::BonusLevelStage* GetBonusLevelStage() const { return BonusLevelStage_.Get(); }

  // 3.7 with one important hittable left, 3.0 with two, 2.5 otherwise.
  float GetMovementSpeedOfEnemies() const;
  void EnableStage();
  // `keepBarrels`: the stage ends into the destroy phase, so its barrels stay.
  void DisableStage(bool keepBarrels = false);
  // The first important hittable that is a ground enemy flagged as the boss; nullptr if none.
  EnemyHandler* GetBossHandler() const;
  std::vector<engine::Handle<IHittable>>& GetNormalEnemies() { return _normalEnemiesList; }
  engine::Vec3 GetClosestEnemyPosition(const engine::Vec3& originPosition) const;
  float GetMostFarEnemyDistance(const engine::Vec3& originPosition) const;
  void OnLevelCompleted(Level& level, bool result);
  // Removes a hittable that froze; true when it was the last one the stage waited for. False, and
  // nothing changes, for one the stage is not waiting for.
  bool EnemyFreezed(IHittable& enemyHandler);
  // A ranged enemy's projectile keeps the stage open until it is frozen or stopped.
  void RangedEnemyFiredProjectile(IHittable& projectile);
  // Shows the next stage's hittables while the player still stands at the completed stage, then
  // brings the player over and calls `onPrepareCompleted`.
  void PrepareStage(bool runToStartPoint, std::function<void()> onPrepareCompleted);

  StartStagePoint* GetStartStagePoint() const { return StartStagePoint_.Get(); }
  const std::vector<engine::Handle<IHittable>>& Enemies() const { return _enemies; }
  const std::vector<engine::Handle<IHittable>>& HittableNonImportants() const { return _hittableNonImportants; }
  const std::vector<engine::Handle<Barrel>>& Barrels() const { return _barrel; }
  const std::vector<engine::Handle<PushableObject>>& PushableObjects() const { return _pushableObjects; }

  void Awake() override;
  void OnEnable() override;

  // Authored.
  bool _isItEndStage = false;
  bool _forceToFinish = false;
  bool MoveStartPointEndFinish = false;
  bool RunToNextStage = false;
  engine::Handle<coldsnap::BonusLevelStage> BonusLevelStage_;  // authored as "BonusLevelStage"

 private:
  void SubscribeToHub();

  std::vector<engine::Handle<IHittable>> _enemies;
  std::vector<engine::Handle<IHittable>> _hittableNonImportants;
  std::vector<engine::Handle<IHittable>> _normalEnemiesList;
  std::vector<engine::Handle<Barrel>> _barrel;
  std::vector<engine::Handle<PushableObject>> _pushableObjects;
  engine::Handle<StartStagePoint> StartStagePoint_;
  GameEvents* _gameEvents = nullptr;  // the scene's hub; lives longer than any stage of the scene
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<PlayerMovement> _playerMovement;
  bool _collected = false;
  bool _subscribed = false;
};

}  // namespace coldsnap
