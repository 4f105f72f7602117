#pragma once
// The player object's handler: owns both hands, arms the player for each stage (alive, death
// possible, the stage's hand enabled with its reach), disarms it between stages, and owns the
// player's death.
//
// Hands: a bonus-level stage starts with the fire hand, every other stage with the ice hand; the
// level flow enables the fire hand when the whole level is frozen. At most one hand is enabled.
// Death: ignored while not armed (between stages, after death, after the level), so two attacks
// landing in one frame raise PlayerDead once.
#include <functional>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/HandType.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerInputHandler.hpp"

namespace engine {
class Transform;
}

namespace coldsnap {

class AudioManager;
class DestroyEnemyManager;
class GameEvents;
class IHand;
class Level;
class LevelManager;
class PlayerCameraHandler;
class PlayerInputHandler;
class Stage;

class PlayerHandler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerHandler>& type);
  // Unbound collaborators read as none: the player then simply lacks that reaction.
  void Installer(LevelManager* levelManager, GameEvents* gameEvents, DestroyEnemyManager* destroyEnemyManager,
                 PlayerCameraHandler* playerCameraHandler, AudioManager* audioManager = nullptr);

  engine::Event<> PlayerDead;  // raised once, when the player dies

  // Once per loaded level, after the level copy exists: takes the first start point's pose and
  // subscribes to the stage events (once per player object).
  void Initialize();
  void Enable(HandType handType);
  void SwitchHand(HandType targetHand);
  void DisableHands();
  void Die();
  // Rides along with the helicopter: the camera follower stops and the player becomes a child of
  // `heliTransform`, keeping its world pose.
  void StickToLadder(engine::Transform& heliTransform);
  void LookToLocalPoint(const engine::Vec3& lookPoint, float time, std::function<void()> onLookCompleted);

  void OnStageStarted(Stage& stage);
  void OnStageCompleted(Stage& stage);
  void OnAllEnemiesDestroyed();

  engine::Transform* ReceiveBulletDamageTransform() const;
  IHand* HandIce() const { return _handIce.Get(); }
  IHand* HandFire() const { return _handFire.Get(); }
  bool IsDead() const { return _isDead; }
  bool IsDiePossible() const { return _diePossible; }
  void SetDiePossible(bool value) { _diePossible = value; }

 private:
  engine::Handle<IHand> _handIce;
  engine::Handle<IHand> _handFire;
  engine::Handle<engine::Transform> _receiveBulletDamageTransform;
  engine::Handle<Level> _currentLevel;
  engine::Handle<PlayerInputHandler> _playerInputHandler;
  bool _isDead = false;
  bool _diePossible = true;
  engine::Handle<LevelManager> _levelManager;
  GameEvents* _gameEvents = nullptr;  // the scene's hub; outlives the player
  DestroyEnemyManager* _destroyEnemyManager = nullptr;  // created by the scene container; outlives the player
  engine::Handle<PlayerCameraHandler> _playerCameraHandler;
  engine::Handle<AudioManager> _audioManager;
  bool _subscribed = false;
};

}  // namespace coldsnap
