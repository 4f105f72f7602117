#pragma once
// The bomb thrower: stands where it was placed and, once its stage has started and its start delay
// has passed, lobs a bomb (RangedProjectile) at the player whenever more than `_attackCooldown`
// seconds have passed since the last one. Every bomb joins its stage's list of hittables still to
// freeze. It freezes through its body parts like the ground enemy, but the freeze spreads part by
// part and it neither moves nor turns; frozen solid it stands as a statue until a fire hit on its
// ice shatters it into its body and weapon sets. Pausing the level does not stop it.
//
// Driven by its stage: Initialize, ActivateHitiable, EnableHittable (start delay, then shooting),
// DisableHittable.
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Template;
}  // namespace engine

namespace coldsnap {

class AudioManager;
class AutoRotate;
class EnemyBodyPart;
class LevelManager;
class ParticleManager;
class PlayerHandler;
class RangedProjectile;

class RangedEnemyHandler : public EnemyBase {
 public:
  static constexpr const char* THROW = "Throw";  // animator trigger of the lob

  static void Describe(engine::TypeBuilder<RangedEnemyHandler>& type);
  RangedEnemyHandler() { _acceptsBodyPartHits = true; }
  void Installer(ShopManager* shopManager, ParticleManager* particleManager, PlayerHandler* playerHandler,
                 LevelManager* levelManager, AudioManager* audioManager);

  engine::Event<RangedProjectile&> onShootProjectile;  // every bomb, as it leaves the hand

  // ---- IHittable -----------------------------------------------------------------------------
  // Every body part completely frozen.
  bool HasCompletelyFreezed() const override { return AllPartsFrozen(); }
  void Initialize() override;
  engine::Transform& GetIndicatorTransform() override;
  void SetInitialMovementSpeed(float /*velocity*/) override {}  // it does not move
  void Hit(const engine::Vec3& hitPoint) override;
  void Freeze() override {}
  void EnableHittable() override;
  void DisableHittable() override;
  void DestroyEnemy() override;

  float GetAverageFreezedPercentage() const { return AverageFreezedPercentage(); }
  bool IsEnabled() const { return _isEnabled; }
  double LastShootTime() const { return _lastShootTime; }

  void Update() override;

  // ---- authored ------------------------------------------------------------------------------
  const engine::Template* prefBodyParticle = nullptr;    // shattered body
  const engine::Template* prefWeaponParticle = nullptr;  // shattered weapon
  engine::Handle<AutoRotate> _frozenObject;
  engine::Handle<engine::MeshRenderer> _frozenObjectMeshRenderer;
  float _attackCooldown = 1;  // seconds between two bombs, at least
  const engine::Template* _projectilePrefab = nullptr;
  engine::Handle<engine::Transform> _shootPoint;
  engine::Handle<engine::Transform> _vfxPoint;
  engine::Handle<engine::GameObject> _weaponObj;
  float _startDelay = 0;
  engine::Handle<engine::AudioSource> _throwSound;  // played with each lob; none: silent

 private:
  void OnBodyPartFreezed(EnemyBodyPart& part) override;
  void OnBodyPartFreezing(EnemyBodyPart& part) override;
  void Shoot();
  void FreezeEnemy();

  engine::Handle<engine::Rigidbody> _rb;
  engine::Handle<engine::Animator> _animator;
  std::shared_ptr<engine::Material> _frozenProgressMaterial;
  engine::Handle<engine::Transform> _indicatorTransform;
  double _lastShootTime = 0;
  bool _isEnabled = false;
  engine::Handle<ParticleManager> _particleManager;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<AudioManager> _audioManager;
};

}  // namespace coldsnap
