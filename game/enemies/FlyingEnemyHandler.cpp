/*
 * Runs the flyer on a few flags and one timer. EnableHittable schedules the start; from then on
 * Update turns the flyer and either moves it or begins its attack, while callbacks from the body
 * parts slow it and finally stop it. Initialize has to come first, because it gathers the parts
 * and components the rest reads. _moveToUpGraphTimer drives the rise, decides when the sway begins
 * and is the starting point of SecondsToReach. The end takes two steps: the complete freeze sets
 * _burstPending, and FixedUpdate then explodes the parts and sets IsDead.
 */
#include "game/enemies/FlyingEnemyHandler.hpp"

#include <cmath>

#include "engine/anim/AnimFieldCodecs.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/AutoRotate.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/SkinClass.hpp"
#include "game/enemies/WeaponClass.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FlyingEnemyHandler);

namespace coldsnap {

void FlyingEnemyHandler::Describe(engine::TypeBuilder<FlyingEnemyHandler>& type) {
  type.Inherit<EnemyBase>()
      .Field("_frozenObject", &FlyingEnemyHandler::_frozenObject)
      .Field("_frozenObjectMeshRenderer", &FlyingEnemyHandler::_frozenObjectMeshRenderer)
      .Field("stoppingDistance", &FlyingEnemyHandler::stoppingDistance)
      .Field("_jetPackObj", &FlyingEnemyHandler::_jetPackObj)
      .Field("_startDelay", &FlyingEnemyHandler::_startDelay)
      .Field("_moveToUpSpeed", &FlyingEnemyHandler::_moveToUpSpeed)
      .Field("_moveXSpeed", &FlyingEnemyHandler::_moveXSpeed)
      .Field("_moveXOffset", &FlyingEnemyHandler::_moveXOffset)
      .Field("_moveToUpGraph", &FlyingEnemyHandler::_moveToUpGraph);
}

void FlyingEnemyHandler::Installer(ShopManager* shopManager, PlayerHandler* playerHandler, LevelManager* levelManager,
                                   AudioManager* audioManager) {
  IHittable::Installer(shopManager);
  _playerHandler = playerHandler;
  _levelManager = levelManager;
  _audioManager = audioManager;
}

// ---- set-up ---------------------------------------------------------------------------------------

void FlyingEnemyHandler::Initialize() {
  _rb = GetComponent<engine::Rigidbody>();
  _animator = GetComponent<engine::Animator>();
  // Dropped before the parts are gathered again, so that a repeated Initialize does not leave a
  // part subscribed twice.
  UnsubscribeFromBodyParts();
  CollectBodyParts();
  if (engine::MeshRenderer* marker = _frozenObjectMeshRenderer.Get()) {
    // Called for its effect: the renderer gets a material of its own, which the next line keeps,
    // so "_Load" changes on this flyer's marker alone.
    marker->GetMaterial();
    _frozenProgressMaterial = marker->SharedMaterial();
  }
  if (AutoRotate* rotator = _frozenObject.Get()) rotator->SetEnabled(false);
  _indicatorTransform = FindBreadthFirst(GetTransform(), "mixamorig:Head");
  SetFreezingDuration();
  _moveToUpGraphTimer = 0;
  _swaying = false;
  _isEnabled = false;
  _hasAttacked = false;
  SubscribeToBodyParts();
}

// The root stands in when the rig has no head bone of that name or the bone is gone, so the
// returned reference is valid either way.
engine::Transform& FlyingEnemyHandler::GetIndicatorTransform() {
  engine::Transform* head = _indicatorTransform.Get();
  return head ? *head : GetTransform();
}

void FlyingEnemyHandler::SetInitialMovementSpeed(float speed) {
  _baseVelocity = speed;
  UpdateMovementSpeed();
}

void FlyingEnemyHandler::UpdateMovementSpeed() {
  // Linear from _baseVelocity when unfrozen down to kMinimumSpeed when fully frozen: a base of 2.3
  // at 50 % gives 0.3 + 0.5 * 2 = 1.3. In this class it scales the sway only; the rise has its own
  // speed.
  MovementSpeed = kMinimumSpeed + (100 - AverageFreezedPercentage()) / 100 * (_baseVelocity - kMinimumSpeed);
}

// ---- flight ---------------------------------------------------------------------------------------

void FlyingEnemyHandler::EnableHittable() {
  GetGameObject().SetActive(true);
  SetFreezingDuration();
  // Enabling again during the delay restarts it instead of leaving two calls pending.
  if (_startDelayCall != 0) GetRuntime().GetScheduler().Cancel(_startDelayCall);
  _startDelayCall = Invoke(_startDelay, [this] {
    _startDelayCall = 0;
    // Checked when the delay ends, since the flyer may have been frozen or killed while it waited.
    if (!IsDead && !HasCompletelyFreezed()) _isEnabled = true;
  });
}

void FlyingEnemyHandler::DisableHittable() {
  _isEnabled = false;
  // Without this, a start still waiting would enable the flyer again after it was disabled.
  if (_startDelayCall != 0) GetRuntime().GetScheduler().Cancel(_startDelayCall);
  _startDelayCall = 0;
  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
}

void FlyingEnemyHandler::Update() {
  if (!_isEnabled) return;
  PlayerHandler* player = _playerHandler.Get();
  if (!player) return;
  const float dt = GetTime().DeltaTime();
  engine::Transform& self = GetTransform();
  const engine::Vec3 playerPosition = player->GetTransform().Position();
  engine::Vec3 toPlayer = playerPosition - self.Position();
  // Height is dropped so that it turns about the vertical only and does not tilt towards the
  // player. Straight above or below the player no direction is left, and the rotation stays as it
  // is.
  toPlayer.y = 0;
  if (glm::length(toPlayer) > engine::kEpsilon)
    self.SetRotation(engine::Slerp(self.Rotation(), engine::LookRotation(toPlayer), 4 * dt));
  // Measured in three dimensions, so height counts: with a reach of 6, a flyer 5 up and 4 away is
  // about 6.4 off and keeps moving. Once it has attacked it no longer moves, but still turns.
  if (engine::Distance(self.Position(), playerPosition) <= stoppingDistance) {
    if (!_hasAttacked) Attack();
  } else if (!_hasAttacked) {
    Move(playerPosition);
  }
}

void FlyingEnemyHandler::Move(const engine::Vec3& playerPosition) {
  engine::Transform& t = GetTransform();
  const float dt = GetTime().DeltaTime();
  // Sway and rise overlap while the timer is between 0.7 and 1. At the default _moveToUpSpeed of 2
  // the sway begins after about 0.35 s and the rise ends at about 0.5 s.
  if (_moveToUpGraphTimer >= kSwayFromTimer) {
    if (!_swaying) {
      _swaying = true;
      _hoverPoint = t.Position();
      _swayOffset = 0;
    }
    // The sway is authored per frame of a 60 frames a second game; scaled by the frame time here
    // so it is as wide at any frame rate.
    const double period = _moveXSpeed > 0 ? _moveXSpeed : 1;
    const float a = static_cast<float>(std::cos(GetTime().GameTime() * 2 * engine::kPi / period));
    // The cosine acts as a sideways speed and the offset is its running sum, so the flyer swings
    // out and back. With a = 1, MovementSpeed 1.5 and _moveXOffset 0.02, a frame of 1/60 s adds
    // 0.01 and one of 1/30 s adds 0.02.
    _swayOffset += (a * MovementSpeed / 3) * _moveXOffset * (dt * kSwayFrameRate);
    // From side to side about the hover point, across the line to the player. Stepped along its own
    // right axis instead (a tangent that turns as it moves), it crept a little further out with
    // every swing.
    engine::Vec3 toPlayer = playerPosition - _hoverPoint;
    toPlayer.y = 0;
    // With the player straight above or below the hover point there is no line to cross, so its
    // own right axis is used.
    const engine::Vec3 side = glm::length(toPlayer) > engine::kEpsilon ? engine::LookRotation(toPlayer) * engine::axis::kRight : t.Right();
    engine::Vec3 at = _hoverPoint + side * _swayOffset;
    // The sway leaves height alone; the curve below sets it.
    at.y = t.Position().y;
    t.SetPosition(at);
  }
  // Reads the local position after the sway has been applied, so only the height is replaced. Past
  // 1 the curve is no longer evaluated and the last height stays.
  if (_moveToUpGraphTimer <= 1) {
    engine::Vec3 local = t.LocalPosition();
    local.y = _moveToUpGraph.Evaluate(_moveToUpGraphTimer);
    t.SetLocalPosition(local);
  }
  _moveToUpGraphTimer += _moveToUpSpeed * dt;
}

float FlyingEnemyHandler::SecondsToReach(const engine::Vec3& target) const {
  const engine::Transform& t = GetTransform();
  const engine::Vec3 here = t.Position();
  // The local height the curve gives is world height plus the parent's.
  const float parentY = here.y - t.LocalPosition().y;
  engine::Vec3 flat = target - here;
  flat.y = 0;
  const float horizontal = glm::length(flat);
  constexpr float kStep = 1.0f / 60;
  float timer = _moveToUpGraphTimer;
  // Replays the rise on a copy of the timer in steps of 1/60 s, with the horizontal distance held
  // fixed, and changes nothing on the flyer. At a speed of 2, a height within reach at timer 0.5
  // is found after about 0.25 s.
  for (float s = 0; s < 60; s += kStep) {
    const float y = timer <= 1 ? parentY + _moveToUpGraph.Evaluate(timer) - target.y : here.y - target.y;
    if (std::sqrt(horizontal * horizontal + y * y) <= stoppingDistance) return s;
    // From here the height would not change any more, so further steps could not bring the target
    // within reach.
    if (timer > 1 || _moveToUpSpeed <= 0) break;
    timer += _moveToUpSpeed * kStep;
  }
  return 1e6f;
}

void FlyingEnemyHandler::Attack() {
  // Set before the delayed call so that Update starts one attack only; Initialize clears it.
  _hasAttacked = true;
  // DisableHittable does not cancel this call. What counts is IsDead at the moment it fires, so a
  // burst within the half second spares the player.
  Invoke(kAttackDelay, [this] {
    if (IsDead) return;  // only the burst saves the player
    if (PlayerHandler* player = _playerHandler.Get()) player->Die();
  });
}

// ---- freeze and burst ---------------------------------------------------------------------------

void FlyingEnemyHandler::OnBodyPartFreezing(EnemyBodyPart& part) {
  if (AutoRotate* marker = _frozenObject.Get(); marker && !marker->GetGameObject().ActiveSelf() && !IsDead)
    marker->GetGameObject().SetActive(true);
  // A part that is full passes the freeze on to the next one, before the average is read for the
  // marker and the speed.
  if (part.HasCompletelyFreezed()) FreezeNextPart();
  if (_frozenProgressMaterial) _frozenProgressMaterial->SetFloat("_Load", AverageFreezedPercentage() / 100);
  UpdateMovementSpeed();
}

void FlyingEnemyHandler::OnBodyPartFreezed(EnemyBodyPart& part) {
  // Everything below concerns the whole flyer, so it waits until RemoveFrozenPart returns true.
  if (!RemoveFrozenPart(part)) return;
  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
  DisableHittable();
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  FreezeEnemy();
}

void FlyingEnemyHandler::FreezeEnemy() {
  // All three are looked up before any is switched off: the search covers active objects only and
  // would miss a skin or weapon beneath one already deactivated. A missing one is logged and the
  // freeze still goes on.
  engine::GameObject* jetPack = _jetPackObj.Get();
  SkinClass* skin = GetGameObject().GetComponentInChildren<SkinClass>(false);
  WeaponClass* weapon = GetGameObject().GetComponentInChildren<WeaponClass>(false);
  if (jetPack) jetPack->SetActive(false);
  if (skin) skin->GetGameObject().SetActive(false);
  if (weapon) weapon->GetGameObject().SetActive(false);
  if (!jetPack || !skin || !weapon) engine::Log::Error("Flying Enemy doesn't have a weapon or skin.");
  if (AutoRotate* marker = _frozenObject.Get()) marker->GetGameObject().SetActive(false);
  if (engine::MeshRenderer* mesh = _frozenObjectMeshRenderer.Get()) mesh->GetGameObject().SetActive(false);
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyFreezed(*this);
  if (!IsDead) _burstPending = true;  // on the next physics step
}

void FlyingEnemyHandler::FixedUpdate() {
  if (_burstPending) Burst();
}

void FlyingEnemyHandler::Burst() {
  // Cleared first so that one request gives one burst. IsDead set below is also what the delayed
  // attack call checks.
  _burstPending = false;
  if (IsDead) return;
  for (const auto& part : _enemyBodyParts)
    if (part) part->Explode(part->GetTransform().Position());
  IsDead = true;
  if (AudioManager* audio = _audioManager.Get()) audio->PlayAudio(AudioType::FrostExplosion, false);
  engine::Haptics::MediumImpact();
}

}  // namespace coldsnap
