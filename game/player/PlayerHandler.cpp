#include "game/player/PlayerHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/DestroyEnemyManager.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerInputHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerHandler);

namespace coldsnap {

void PlayerHandler::Describe(engine::TypeBuilder<PlayerHandler>& type) {
  type.Field("_handIce", &PlayerHandler::_handIce)
      .Field("_handFire", &PlayerHandler::_handFire)
      .Field("_receiveBulletDamageTransform", &PlayerHandler::_receiveBulletDamageTransform);
}

void PlayerHandler::Installer(LevelManager* levelManager, GameEvents* gameEvents,
                              DestroyEnemyManager* destroyEnemyManager, PlayerCameraHandler* playerCameraHandler,
                              AudioManager* audioManager) {
  _audioManager = engine::Handle<AudioManager>(audioManager);
  _levelManager = engine::Handle<LevelManager>(levelManager);
  _gameEvents = gameEvents;
  _destroyEnemyManager = destroyEnemyManager;
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
}

void PlayerHandler::Initialize() {
  LevelManager* levels = _levelManager.Get();
  _currentLevel = engine::Handle<Level>(levels ? levels->GetCurrentLevel() : nullptr);
  _playerInputHandler = engine::Handle<PlayerInputHandler>(GetComponent<PlayerInputHandler>());
  if (!_playerInputHandler) engine::Log::Warning("PlayerHandler => no PlayerInputHandler on '" + Name() + "'; hands get reach 0");
  if (Level* level = _currentLevel.Get()) {
    if (StartStagePoint* start = level->GetCurrentStageStartPointPosition()) {
      const engine::Transform& point = start->GetTransform();
      GetTransform().SetPositionAndRotation(point.Position(), point.Rotation());
    }
  }
  // The camera's rest pose is the pose it has now, under the player at the start point; the
  // engine has no camera shake, so there is nothing further to tell.
  if (_subscribed || !_gameEvents) return;
  _subscribed = true;
  _gameEvents->OnStageCompleted.Subscribe(*this, [this](Stage& stage) { OnStageCompleted(stage); });
  _gameEvents->OnStageStarted.Subscribe(*this, [this](Stage& stage) { OnStageStarted(stage); });
  _gameEvents->OnAllEnemiesDestroyed.Subscribe(*this, [this] { OnAllEnemiesDestroyed(); });
}

void PlayerHandler::OnStageStarted(Stage& stage) { Enable(stage.IsItBonusLevel() ? HandType::Fire : HandType::Ice); }

void PlayerHandler::OnStageCompleted(Stage& /*stage*/) {
  DisableHands();
  _diePossible = false;
}

void PlayerHandler::OnAllEnemiesDestroyed() { DisableHands(); }

void PlayerHandler::Enable(HandType handType) {
  _isDead = false;
  _diePossible = true;
  const engine::Vec3 position = GetTransform().Position();
  float reach = 0.0f;
  if (handType == HandType::Ice) {
    Level* level = _currentLevel.Get();
    if (Stage* stage = level ? level->GetCurrentStage() : nullptr) reach = stage->GetMostFarEnemyDistance(position);
  } else if (handType == HandType::Fire && _destroyEnemyManager) {
    reach = _destroyEnemyManager->GetFarEnemyDistance(position);
  }
  if (PlayerInputHandler* input = _playerInputHandler.Get()) input->SetDistance(reach);
  SwitchHand(handType);
}

void PlayerHandler::SwitchHand(HandType targetHand) {
  IHand* ice = _handIce.Get();
  IHand* fire = _handFire.Get();
  switch (targetHand) {
    case HandType::Ice:
      if (ice) ice->Enable();
      if (fire) fire->Disable();
      break;
    case HandType::Fire:
      if (ice) ice->Disable();
      if (fire) fire->Enable();
      break;
    default:
      break;  // a value from a bad file: leave the hands as they are
  }
}

void PlayerHandler::DisableHands() {
  if (IHand* fire = _handFire.Get()) fire->Disable();
  if (IHand* ice = _handIce.Get()) ice->Disable();
  if (AudioManager* audio = _audioManager.Get()) {
    audio->StopAudio(AudioType::FireShoot);
    audio->StopAudio(AudioType::FrostBeam);
  }
}

void PlayerHandler::Die() {
  if (_isDead || !_diePossible) return;
  _isDead = true;
  _diePossible = false;
  PlayerDead.Invoke();
  engine::Log::Warning("Player has been dead.");
}

void PlayerHandler::StickToLadder(engine::Transform& heliTransform) {
  if (PlayerCameraHandler* camera = _playerCameraHandler.Get()) camera->DisableCameraFollower();
  GetTransform().SetParent(&heliTransform, true);
}

void PlayerHandler::LookToLocalPoint(const engine::Vec3& lookPoint, float time, std::function<void()> onLookCompleted) {
  if (PlayerCameraHandler* camera = _playerCameraHandler.Get()) {
    camera->LookToPoint(lookPoint, time, std::move(onLookCompleted));
  } else if (onLookCompleted) {
    onLookCompleted();  // nothing to turn: the sequence goes on
  }
}

engine::Transform* PlayerHandler::ReceiveBulletDamageTransform() const {
  if (engine::Transform* t = _receiveBulletDamageTransform.Get()) return t;
  return &GetTransform();
}

}  // namespace coldsnap
