#pragma once
// The jet-pack flyer. When its stage starts (after its start delay) it rises along an authored
// height curve, then hovers, swaying from side to side about a fixed point while it faces the
// player; it never flies at the player (nor away from it), but once within `stoppingDistance` of
// it it attacks, and the player dies half a second later unless the flyer is dead by then. It freezes through its body parts, the freeze
// spreading part by part and narrowing the sway; the moment it is completely frozen it reports
// itself and bursts one physics step later, its ice shells thrown out of every part. Fire does
// nothing to it, and it never counts as destroyed (it is SelfDestroyed).
//
// Driven by its stage: Initialize, SetInitialMovementSpeed, ActivateHitiable, EnableHittable,
// DisableHittable.
#include <memory>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace engine {
class Animator;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace coldsnap {

class AudioManager;
class AutoRotate;
class EnemyBodyPart;
class LevelManager;
class PlayerHandler;

class FlyingEnemyHandler : public EnemyBase {
 public:
  static constexpr float kMinimumSpeed = 0.3f;
  static constexpr float kAttackDelay = 0.5f;     // seconds from the attack to the player's death
  static constexpr float kSwayFromTimer = 0.7f;   // rise-curve timer from which it sways
  static constexpr float kSwayFrameRate = 60;     // the sway's authored values are per frame at this rate

  static void Describe(engine::TypeBuilder<FlyingEnemyHandler>& type);
  FlyingEnemyHandler() { _hittableType = coldsnap::HittableType::SelfDestroyed; }
  void Installer(ShopManager* shopManager, PlayerHandler* playerHandler, LevelManager* levelManager,
                 AudioManager* audioManager);

  // ---- IHittable -----------------------------------------------------------------------------
  // Every body part completely frozen.
  bool HasCompletelyFreezed() const override { return AllPartsFrozen(); }
  void Initialize() override;
  engine::Transform& GetIndicatorTransform() override;
  void SetInitialMovementSpeed(float speed) override;
  void Hit(const engine::Vec3& /*hitPoint*/) override {}  // fire cannot shatter it
  void Freeze() override {}
  void EnableHittable() override;
  void DisableHittable() override;
  void DestroyEnemy() override {}  // its shells thrown by the burst report nothing

  float GetAverageFreezedPercentage() const { return AverageFreezedPercentage(); }
  bool IsEnabled() const { return _isEnabled; }
  bool HasAttacked() const { return _hasAttacked; }
  float RiseTimer() const { return _moveToUpGraphTimer; }
  float BaseVelocity() const { return _baseVelocity; }
  bool BurstPending() const { return _burstPending; }
  // Seconds its rise still takes, from now, to bring it within reach of `target` (0 once it is; a
  // large number when its rise never will). Counts neither the start delay nor the sway.
  float SecondsToReach(const engine::Vec3& target) const;

  void Update() override;
  void FixedUpdate() override;

  // ---- authored ------------------------------------------------------------------------------
  engine::Handle<AutoRotate> _frozenObject;
  engine::Handle<engine::MeshRenderer> _frozenObjectMeshRenderer;
  float stoppingDistance = 6;  // reach, metres
  engine::Handle<engine::GameObject> _jetPackObj;
  float _startDelay = 0;
  float _moveToUpSpeed = 2;  // rise-curve timer per second
  float _moveXSpeed = 1;     // sway period, seconds
  float _moveXOffset = 1;    // sway scale
  engine::AnimationCurve _moveToUpGraph = engine::AnimationCurve::Constant(0, 1, 0);  // local height over the timer

 private:
  void OnBodyPartFreezed(EnemyBodyPart& part) override;
  void OnBodyPartFreezing(EnemyBodyPart& part) override;
  void UpdateMovementSpeed();
  void Move(const engine::Vec3& playerPosition);
  void Attack();
  void FreezeEnemy();
  void Burst();

  engine::Handle<engine::Rigidbody> _rb;
  engine::Handle<engine::Animator> _animator;
  std::shared_ptr<engine::Material> _frozenProgressMaterial;
  engine::Handle<engine::Transform> _indicatorTransform;
  float _moveToUpGraphTimer = 0;
  // The sway swings it about the point where it began, across the line to the player.
  bool _swaying = false;
  engine::Vec3 _hoverPoint{0};
  float _swayOffset = 0;  // metres along that line's side
  float _baseVelocity = 0;
  bool _isEnabled = false;
  bool _hasAttacked = false;
  bool _burstPending = false;
  engine::TaskId _startDelayCall = 0;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<AudioManager> _audioManager;
};

}  // namespace coldsnap
