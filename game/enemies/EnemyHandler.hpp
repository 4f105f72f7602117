#pragma once
// The ground enemy: runs at the player across the rooftop and strikes once in melee. It turns the
// freeze of its six body parts into behaviour: the more frozen, the slower it runs and animates;
// the first part past half frozen fixes which limbs are stiff (both legs: it crawls); once every
// part is frozen it stands as a statue and reports itself to the level manager. A fire hit on a
// body part or shell shatters it, whatever its freeze. `_isBoss` makes it the level's boss.
//
// Driven by its stage: Initialize (when the stage is built), SetInitialMovementSpeed and
// ActivateHitiable (stage prepared), EnableHittable (stage started: the start delay or the start
// path, then the chase), DisableHittable, PauseHittable.
//
// Each frame while chasing: turn towards the player, then move, or attack once within
// `stoppingDistance`. The player dies at the attack animation's hit frame (AnimAttackEvent), unless
// the enemy was shattered or its animator disabled by the freeze before that.
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/tween/TweenRef.hpp"
#include "game/enemies/EnemyBase.hpp"

namespace engine {
class Animator;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Template;
class Transform;
}  // namespace engine

namespace coldsnap {

class AudioManager;
class AutoRotate;
class EnemyBodyPart;
class EnemySkinSelector;
class EnemyWeaponSelector;
class GameEvents;
class LevelManager;
class ParticleManager;
class PlayerHandler;
class SimplePath;

class EnemyHandler : public EnemyBase {
 public:
  static constexpr const char* IS_MOVING = "IsMoving";
  static constexpr const char* HEAVY_ATTACK = "AttackHeavy";
  static constexpr const char* MEDIUM_ATTACK = "AttackMedium";
  static constexpr const char* LIGHT_ATTACK = "AttackLight";
  static constexpr const char* CRAWL = "Crawl";
  static constexpr const char* CRAWL_LEFT_ATTACK = "Crawl_Left_Attack";
  static constexpr const char* CRAWL_RIGHT_ATTACK = "Crawl_Right_Attack";
  static constexpr const char* LEFT_HAND_ATTACK = "Left_Hand_Attack";
  static constexpr const char* VELOCITY = "Velocity";
  static constexpr int LAYER_LEFT_ARM_INDEX = 1;
  static constexpr int LAYER_RIGHT_ARM_INDEX = 2;
  static constexpr int LAYER_BOTH_ARM_INDEX = 3;
  static constexpr int LAYER_LEFT_LEG_INDEX = 4;
  static constexpr int LAYER_RIGHT_LEG_INDEX = 5;
  static constexpr float kStiffThreshold = 15;     // percent: a limb this frozen is stiff
  static constexpr float kDecisionThreshold = 50;  // percent: the part that triggers the decision
  static constexpr float kMinimumSpeed = 0.3f;     // units per second of a fully frozen enemy

  static void Describe(engine::TypeBuilder<EnemyHandler>& type);
  EnemyHandler() { _acceptsBodyPartHits = true; }

  void Installer(ShopManager* shopManager, ParticleManager* particleManager, PlayerHandler* playerHandler,
                 LevelManager* levelManager, GameEvents* gameEvents, AudioManager* audioManager);

  engine::Event<float> onHealthChanged;  // the average freeze percentage, whenever a part freezes

  bool IsBoss() const { return _isBoss; }
  EnemySkinSelector* SkinSelector() const;
  EnemyWeaponSelector* WeaponSelector() const;

  // ---- IHittable -----------------------------------------------------------------------------
  // Every body part completely frozen (true without parts).
  bool HasCompletelyFreezed() const override;
  void SetHasCompletelyFreezed(bool value) override { IHittable::SetHasCompletelyFreezed(value); }
  void Initialize() override;
  engine::Transform& GetIndicatorTransform() override;
  void SetInitialMovementSpeed(float movementSpeed) override;
  void Hit(const engine::Vec3& hitPoint) override;
  void Freeze() override {}
  void EnableHittable() override;
  void DisableHittable() override;
  void PauseHittable(bool value) override;
  void DestroyEnemy() override;

  // The attack animation's hit frame: the player dies.
  void AnimAttackEvent();

  EnemyBodyPart* GetBodyPart(BodyPartEnum bodyPartEnum) const;
  // Whether that part is at least 15 % frozen; false for a part the enemy lacks.
  bool GetFreezedAmountHigherOnThreshold(BodyPartEnum bodyPartEnum) const;
  // Requests freeze on every part not yet completely frozen.
  void FreezeAllOtherParts();
  // 100 once every part is frozen, else the mean FreezedPercentage of all parts.
  float GetAverageFreezedPercentage() const;
  void UpdateMovementSpeed();
  void UpdateFrozenProgressShader();
  void ResetAllLayerWeights();
  void FreezeEnemy();

  bool IsEnabled() const { return _isEnabled; }
  bool IsActive() const { return _isActive; }
  bool HasAttacked() const { return _hasAttacked; }
  bool IsCrawling() const { return _isCrawling; }
  bool IsWeightSet() const { return _isWeightSet; }
  float BaseVelocity() const { return _baseVelocity; }
  const engine::TweenRef& PathAnimation() const { return _pathAnimation; }

  void OnDisable() override;
  void Update() override;

  // ---- authored ------------------------------------------------------------------------------
  bool _isBoss = false;
  engine::Handle<engine::GameObject> _bossWeapon;
  const engine::Template* prefBodyParticle = nullptr;
  float stoppingDistance = 1.5f;
  engine::Handle<AutoRotate> _frozenObject;
  engine::Handle<engine::MeshRenderer> _frozenObjectMeshRenderer;
  engine::Handle<SimplePath> _startWalkPath;
  float _startDelay = 0;

 private:
  void OnBodyPartFreezed(EnemyBodyPart& part) override;
  void OnBodyPartFreezing(EnemyBodyPart& part) override;
  void OnBodyPartFreezeAmountChanged(EnemyBodyPart& part) override;
  void Move();
  void Attack();
  // A footstep sound each stride of ground covered (on the path walk and the run alike).
  void StepSounds();
  void ChooseAttack();
  void TweenLayerWeight(int layer, engine::TweenRef& store);
  void StartPathWalk(SimplePath& path);
  void KillPathAnimation();
  void CancelStartDelay();
  void PlayHaptic();

  engine::Handle<engine::Rigidbody> _rb;
  engine::Handle<engine::Animator> _animator;
  std::shared_ptr<engine::Material> _frozenProgressMaterial;
  engine::Handle<engine::Transform> _indicatorTransform;
  float _baseVelocity = 0;
  bool _isEnabled = false;
  bool _hasAttacked = false;
  engine::Vec3 _stepFrom{0.0f};
  float _stepTravel = -1;  // metres since the last footstep; < 0 before the first move
  bool _isCrawling = false;
  bool _isWeightSet = false;
  bool _shouldLeftArmWeightSet = false;
  bool _shouldRightArmWeightSet = false;
  bool _shouldLeftLegWeightSet = false;
  bool _shouldRightLegWeightSet = false;
  engine::TweenRef _armWeightTween;
  engine::TweenRef _legWeightTween;
  bool _isActive = false;
  engine::Handle<ParticleManager> _particleManager;
  engine::Handle<PlayerHandler> _playerHandler;
  engine::Handle<LevelManager> _levelManager;
  GameEvents* _gameEvents = nullptr;  // the scene's hub; outlives every enemy of the scene
  engine::Handle<AudioManager> _audioManager;
  engine::TweenRef _pathAnimation;
  engine::TaskId _startDelayTween = 0;
};

}  // namespace coldsnap
