/*
 * Runs the thrower through three phases: waiting and shooting, freezing, and shattering.
 * EnableHittable arms it after a delay and Update then calls Shoot at each cooldown, both through
 * _isEnabled and _lastShootTime. Reports from the body parts drive the freeze marker and lead to
 * FreezeEnemy, which turns the enemy into a statue and tells the level manager. Hit spawns the
 * shattered sets and ends in DestroyEnemy, where IsDead closes the way to a second death.
 * Initialize has to come first, since it finds the components and subscribes to the parts.
 */
#include "game/enemies/RangedEnemyHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/AutoRotate.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/enemies/RangedProjectile.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::RangedEnemyHandler);

namespace coldsnap {

void RangedEnemyHandler::Describe(engine::TypeBuilder<RangedEnemyHandler>& type) {
  type.Inherit<EnemyBase>()
      .Field("prefBodyParticle", &RangedEnemyHandler::prefBodyParticle)
      .Field("prefWeaponParticle", &RangedEnemyHandler::prefWeaponParticle)
      .Field("_frozenObject", &RangedEnemyHandler::_frozenObject)
      .Field("_frozenObjectMeshRenderer", &RangedEnemyHandler::_frozenObjectMeshRenderer)
      .Field("_attackCooldown", &RangedEnemyHandler::_attackCooldown)
      .Field("_projectilePrefab", &RangedEnemyHandler::_projectilePrefab)
      .Field("_shootPoint", &RangedEnemyHandler::_shootPoint)
      .Field("_vfxPoint", &RangedEnemyHandler::_vfxPoint)
      .Field("_weaponObj", &RangedEnemyHandler::_weaponObj)
      .Field("_startDelay", &RangedEnemyHandler::_startDelay)
      .Field("_throwSound", &RangedEnemyHandler::_throwSound);
}

void RangedEnemyHandler::Installer(ShopManager* shopManager, ParticleManager* particleManager,
                                   PlayerHandler* playerHandler, LevelManager* levelManager, AudioManager* audioManager) {
  IHittable::Installer(shopManager);
  _particleManager = particleManager;
  _playerHandler = playerHandler;
  _levelManager = levelManager;
  _audioManager = audioManager;
}

// ---- set-up ---------------------------------------------------------------------------------------

void RangedEnemyHandler::Initialize() {
  _rb = GetComponent<engine::Rigidbody>();
  _animator = GetComponent<engine::Animator>();
  // Old subscriptions are dropped before the parts are collected again. The new ones are made
  // last, when the marker material and freezing duration are set up for the handlers.
  UnsubscribeFromBodyParts();
  CollectBodyParts();
  if (engine::MeshRenderer* marker = _frozenObjectMeshRenderer.Get()) {
    // Called for its effect and not its result: the renderer gets a material instance of its own,
    // so writing the progress later does not change other markers.
    marker->GetMaterial();
    _frozenProgressMaterial = marker->SharedMaterial();  // the renderer's own instance
  }
  if (AutoRotate* rotator = _frozenObject.Get()) rotator->SetEnabled(false);
  _indicatorTransform = FindBreadthFirst(GetTransform(), "mixamorig:Head");
  SetFreezingDuration();
  _isEnabled = false;
  SubscribeToBodyParts();
}

// Falls back to the enemy's own transform when no head bone was found, so the reference is valid
// either way.
engine::Transform& RangedEnemyHandler::GetIndicatorTransform() {
  engine::Transform* head = _indicatorTransform.Get();
  return head ? *head : GetTransform();
}

// ---- shooting ---------------------------------------------------------------------------------------

void RangedEnemyHandler::EnableHittable() {
  GetGameObject().SetActive(true);
  SetFreezingDuration();
  // Clears a start delay left from an earlier call, so that two calls do not leave two delays
  // running.
  CancelInvokes();
  Invoke(_startDelay, [this] {
    // Checked when the delay ends, because the enemy may have died or frozen in the meantime.
    if (IsDead || HasCompletelyFreezed()) return;
    _isEnabled = true;
    // The cooldown counts from here, so the first bomb does not leave at once: a delay of 2 s and
    // a cooldown of 1 s put it just after 3 s.
    _lastShootTime = GetTime().GameTime();
  });
}

void RangedEnemyHandler::DisableHittable() {
  _isEnabled = false;
  CancelInvokes();  // a start delay still running must not arm it afterwards
  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
}

void RangedEnemyHandler::Update() {
  if (!_isEnabled) return;
  // The wait must exceed the cooldown and is measured from the actual shot. With a cooldown of 1 s
  // and frames of 0.3 s, bombs leave every 1.2 s.
  if (GetTime().GameTime() - _lastShootTime > _attackCooldown) Shoot();
}

void RangedEnemyHandler::Shoot() {
  // Stamped before the early returns below, so a missing template warns once per cooldown and not
  // on every frame.
  _lastShootTime = GetTime().GameTime();
  engine::Transform* shootPoint = _shootPoint.Get();
  if (!shootPoint) shootPoint = &GetTransform();
  if (ParticleManager* particles = _particleManager.Get()) {
    engine::Transform* vfx = _vfxPoint.Get();
    particles->PlayParticle(ParticleType::BossBombFire, (vfx ? vfx : shootPoint)->Position());
  }
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(THROW);
  if (engine::AudioSource* sound = _throwSound.Get()) sound->Play();
  if (!_projectilePrefab) {
    engine::Log::Warningf("RangedEnemyHandler => \"{}\" has no projectile template", GetGameObject().Name());
    return;
  }
  engine::GameObject& copy = _projectilePrefab->Spawn(GetScene());  // with the template's own rotation
  copy.GetTransform().SetPosition(shootPoint->Position());
  auto* bomb = copy.GetComponent<RangedProjectile>();
  if (!bomb) {
    engine::Log::Warningf("RangedEnemyHandler => projectile template \"{}\" has no RangedProjectile", _projectilePrefab->Name());
    return;
  }
  onShootProjectile.Invoke(*bomb);
  // Without a player the bomb is aimed at the thrower's own position.
  engine::Vec3 target = GetTransform().Position();
  if (PlayerHandler* player = _playerHandler.Get()) {
    engine::Transform* receive = player->ReceiveBulletDamageTransform();
    // The player's receive point is preferred; failing that, a point 1.4 above the player's
    // origin.
    target = receive ? receive->Position() : player->GetTransform().Position() + engine::Vec3(0, 1.4f, 0);
  }
  bomb->Move(target);
  LevelManager* levels = _levelManager.Get();
  Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  // Told after Move, so the bomb's flight time is already worked out when the stage receives it.
  if (Stage* stage = level ? level->GetCurrentStage() : nullptr) stage->RangedEnemyFiredProjectile(*bomb);
}

// ---- freeze ---------------------------------------------------------------------------------------

void RangedEnemyHandler::OnBodyPartFreezing(EnemyBodyPart& part) {
  // The marker appears with the first freezing report. The IsDead check keeps a late report from
  // showing it again after DestroyEnemy has hidden it.
  if (AutoRotate* marker = _frozenObject.Get(); marker && !marker->GetGameObject().ActiveSelf() && !IsDead)
    marker->GetGameObject().SetActive(true);
  if (part.HasCompletelyFreezed()) FreezeNextPart();
  // The average is a percentage and the shader value a fraction: 45 becomes 0.45.
  if (_frozenProgressMaterial) _frozenProgressMaterial->SetFloat("_Load", AverageFreezedPercentage() / 100);
}

void RangedEnemyHandler::OnBodyPartFreezed(EnemyBodyPart& part) {
  // Stops here until RemoveFrozenPart returns true; the steps below freeze the enemy as a whole.
  if (!RemoveFrozenPart(part)) return;
  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
  // Ends the shooting and drops a pending start delay, so a frozen enemy cannot be armed later.
  DisableHittable();
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  FreezeEnemy();
}

void RangedEnemyHandler::FreezeEnemy() {
  EnemySkinSelector* skins = GetComponent<EnemySkinSelector>();
  SkinClass* skin = skins ? skins->SelectedSkinClass() : GetGameObject().GetComponentInChildren<SkinClass>(false);
  engine::GameObject* weapon = _weaponObj.Get();
  if (skin) skin->Close();
  if (weapon) weapon->SetActive(false);
  // Logged after both were tried, so a missing skin or weapon does not hold up the rest of the
  // freeze or the report to the level manager.
  if (!skin || !weapon) engine::Log::Error("Ranged Enemy handler doesn't have a weapon or skin.");
  if (AutoRotate* rotator = _frozenObject.Get()) rotator->SetEnabled(true);
  if (engine::MeshRenderer* marker = _frozenObjectMeshRenderer.Get()) marker->GetGameObject().SetActive(false);
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyFreezed(*this);
  engine::Haptics::MediumImpact();
}

// ---- shatter ----------------------------------------------------------------------------------------

void RangedEnemyHandler::Hit(const engine::Vec3& hitPoint) {
  if (IsDead) return;
  // Spawns one set of pieces at the given pose, tints it with the freeze colour and plays it from
  // the hit point. A null template is skipped, so either set may be left out.
  auto shatter = [&](const engine::Template* pieces, const engine::Transform& at) {
    if (!pieces) return;
    engine::GameObject& copy = pieces->Spawn(GetScene(), at.Position(), at.Rotation());
    if (auto* particle = copy.GetComponent<BodyParticle>()) {
      particle->SetColor(FreezeColor());
      particle->Play(hitPoint);
    }
  };
  shatter(prefBodyParticle, GetTransform());
  // FreezeEnemy may already have deactivated the weapon; its transform is still used for the pose
  // of the pieces.
  if (engine::GameObject* weapon = _weaponObj.Get()) shatter(prefWeaponParticle, weapon->GetTransform());
  DestroyEnemy();
  GetGameObject().SetActive(false);
}

// Can also be called without Hit: it then reports the death but spawns no pieces and leaves the
// object active.
void RangedEnemyHandler::DestroyEnemy() {
  if (IsDead) return;
  // Set before the managers are called, so a call that comes back here during the report returns
  // at once.
  IsDead = true;
  if (AutoRotate* marker = _frozenObject.Get()) marker->GetGameObject().SetActive(false);
  engine::Haptics::MediumImpact();
  if (AudioManager* audio = _audioManager.Get()) audio->PlayAudio(AudioType::FrostExplosion, false);
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyDestroyed(*this);
}

}  // namespace coldsnap
