/*
 * Runs an enemy from its walk to the player, through freezing, to its shattering. Initialize
 * gathers the body parts, EnableHittable starts the walk after a delay or along a path, and Update
 * then chases and attacks once. The parts' events slow the enemy, choose stiff limbs or a crawl,
 * and on the last part turn it into a statue and tell the LevelManager. `_isEnabled` gates the
 * chase, `_hasAttacked` ends it, and `IsDead` lets the destruction be reported once.
 */
#include "game/enemies/EnemyHandler.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/economy/ShopManager.hpp"
#include "game/enemies/AutoRotate.hpp"
#include "game/enemies/BodyParticle.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/enemies/ParticleManager.hpp"
#include "game/enemies/SimplePath.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EnemyHandler);

namespace coldsnap {

void EnemyHandler::Describe(engine::TypeBuilder<EnemyHandler>& type) {
  type.Inherit<EnemyBase>()
      .Field("_isBoss", &EnemyHandler::_isBoss)
      .Field("_bossWeapon", &EnemyHandler::_bossWeapon)
      .Field("prefBodyParticle", &EnemyHandler::prefBodyParticle)
      .Field("stoppingDistance", &EnemyHandler::stoppingDistance)
      .Field("_frozenObject", &EnemyHandler::_frozenObject)
      .Field("_frozenObjectMeshRenderer", &EnemyHandler::_frozenObjectMeshRenderer)
      .Field("_startWalkPath", &EnemyHandler::_startWalkPath)
      .Field("_startDelay", &EnemyHandler::_startDelay);
}

void EnemyHandler::Installer(ShopManager* shopManager, ParticleManager* particleManager, PlayerHandler* playerHandler,
                             LevelManager* levelManager, GameEvents* gameEvents, AudioManager* audioManager) {
  IHittable::Installer(shopManager);
  _particleManager = particleManager;
  _playerHandler = playerHandler;
  _levelManager = levelManager;
  _gameEvents = gameEvents;
  _audioManager = audioManager;
}

EnemySkinSelector* EnemyHandler::SkinSelector() const { return GetComponent<EnemySkinSelector>(); }
EnemyWeaponSelector* EnemyHandler::WeaponSelector() const { return GetComponent<EnemyWeaponSelector>(); }

// Asked of the parts each time instead of being stored; an enemy without parts counts as frozen.
bool EnemyHandler::HasCompletelyFreezed() const { return AllPartsFrozen(); }

// ---- set-up ---------------------------------------------------------------------------------------

void EnemyHandler::Initialize() {
  IHittable::Initialize();
  _rb = GetComponent<engine::Rigidbody>();
  _animator = GetComponent<engine::Animator>();

  UnsubscribeFromBodyParts();  // from the parts a template may have listed
  // Comes before the freezing duration and the subscription below, which both go through the
  // collected parts.
  CollectBodyParts();

  if (engine::MeshRenderer* marker = _frozenObjectMeshRenderer.Get()) {
    // Called for its effect: it gives this renderer its own material, so one enemy's progress does
    // not show on the others.
    marker->GetMaterial();
    _frozenProgressMaterial = marker->SharedMaterial();  // the renderer's own instance
  }
  // The marker spins only once the enemy is a statue.
  if (AutoRotate* rotator = _frozenObject.Get()) rotator->SetEnabled(false);
  _indicatorTransform = FindBreadthFirst(GetTransform(), "mixamorig:Head");

  if (engine::Animator* animator = _animator.Get())
    animator->OnEvent("AnimAttackEvent", *this, [this] { AnimAttackEvent(); });

  SetFreezingDuration();
  // Stays off until EnableHittable's delay or path has ended, so Update does nothing before then.
  _isEnabled = false;
  _hasAttacked = false;
  SubscribeToBodyParts();
}

void EnemyHandler::OnDisable() {
  EnemyBase::OnDisable();
  // A start still waiting would otherwise switch the chase on for a hidden enemy.
  CancelStartDelay();
}

engine::Transform& EnemyHandler::GetIndicatorTransform() {
  engine::Transform* head = _indicatorTransform.Get();
  // A model without that bone still gets an indicator, at the enemy's own position.
  return head ? *head : GetTransform();
}

void EnemyHandler::SetInitialMovementSpeed(float movementSpeed) {
  // `_baseVelocity` keeps the unfrozen speed; `MovementSpeed` is worked out from it again as the
  // freeze grows.
  _baseVelocity = MovementSpeed = movementSpeed;
  UpdateMovementSpeed();
}

// ---- the chase --------------------------------------------------------------------------------------

void EnemyHandler::EnableHittable() {
  _isActive = true;
  GetGameObject().SetActive(true);
  // Repeated from Initialize, so the parts take the upgrade manager's present answer and not the
  // earlier one.
  SetFreezingDuration();
  SimplePath* path = _startWalkPath.Get();
  if (!path) {
    // Enabling twice must leave one pending start, not two.
    CancelStartDelay();
    _startDelayTween = Invoke(
        _startDelay,
        [this] {
          // The call has run, so its id is forgotten and CancelStartDelay has nothing left to
          // cancel.
          _startDelayTween = 0;
          if (engine::Animator* a = _animator.Get()) a->SetFloat(VELOCITY, 1);
          _isEnabled = true;
        },
        engine::Clock::Unscaled);
    return;
  }
  StartPathWalk(*path);
}

void EnemyHandler::StartPathWalk(SimplePath& path) {
  KillPathAnimation();
  // A standing enemy (no speed yet) would take forever: it walks at the slowest speed instead.
  const float speed = _baseVelocity > 0 ? _baseVelocity : kMinimumSpeed;
  // Planned for the unfrozen speed: 6 metres at 2 per second take 3 seconds. Freezing stretches
  // this through the time scale below.
  const float duration = path.GetLength() / speed;
  // Shared, because the callback must remember between steps, and across copies of itself, that
  // the walk has begun.
  auto started = std::make_shared<bool>(false);
  _pathAnimation = GetRuntime()
                       .GetTweens()
                       .Path(GetTransform(), path.GetPoints(), duration)
                       .SetEase(engine::Ease::Linear)
                       .SetLookAhead(0.05f)
                       .SetDelay(_startDelay)
                       .OnUpdate([this, started] {
                         if (!*started) {  // the first step after the delay is the start
                           *started = true;
                           if (engine::Animator* a = _animator.Get()) {
                             a->SetFloat(VELOCITY, 1);
                             a->SetBool(IS_MOVING, true);
                           }
                           UpdateMovementSpeed();
                         }
                         // Slows the rest of the walk: a speed of 1 against a base of 2 gives 0.5,
                         // so the remaining path takes twice as long. A base of 0 would divide by
                         // zero.
                         if (_baseVelocity > 0) _pathAnimation.SetTimeScale(MovementSpeed / _baseVelocity);
                         StepSounds();
                       })
                       .OnComplete([this] { _isEnabled = true; });
}

void EnemyHandler::KillPathAnimation() {
  if (_pathAnimation.IsActive()) _pathAnimation.Kill();
  _pathAnimation = {};
}

void EnemyHandler::CancelStartDelay() {
  // An id of 0 means that no start is waiting.
  if (_startDelayTween != 0) GetRuntime().GetScheduler().Cancel(_startDelayTween);
  _startDelayTween = 0;
}

void EnemyHandler::DisableHittable() {
  _isEnabled = false;
  if (engine::Animator* a = _animator.Get()) a->SetBool(IS_MOVING, false);
}

void EnemyHandler::PauseHittable(bool value) {
  _isEnabled = _isActive = !value;
  // Speed 0 holds the present pose, and 1 lets the animation run on from it.
  if (engine::Animator* a = _animator.Get()) a->SetSpeed(value ? 0.0f : 1.0f);
}

void EnemyHandler::Update() {
  if (!_isActive || !_isEnabled) return;
  engine::Animator* animator = _animator.Get();
  if (HasCompletelyFreezed()) {
    _isEnabled = false;
    if (animator) animator->SetEnabled(false);
  }
  PlayerHandler* player = _playerHandler.Get();
  if (!player) return;
  const float dt = GetTime().DeltaTime();
  engine::Transform& self = GetTransform();
  const engine::Vec3 playerPosition = player->GetTransform().Position();
  engine::Vec3 toPlayer = playerPosition - self.Position();
  // Height is dropped so that the enemy turns on the spot and does not tilt towards a higher or
  // lower player.
  toPlayer.y = 0;
  // Directly above or below the player there is no direction left to look in, so the rotation is
  // kept.
  if (glm::length(toPlayer) > engine::kEpsilon)
    self.SetRotation(engine::Slerp(self.Rotation(), engine::LookRotation(toPlayer), 4 * dt));

  // Measured with height, unlike the turn above. Once the attack has begun, the enemy neither
  // moves nor attacks again.
  if (engine::Distance(self.Position(), playerPosition) <= stoppingDistance) {
    if (!_hasAttacked) Attack();
  } else if (!_hasAttacked) {
    Move();
  }
}

void EnemyHandler::Move() {
  if (engine::Animator* a = _animator.Get(); a && !a->GetBool(IS_MOVING)) a->SetBool(IS_MOVING, true);
  // Moves along its own facing, not straight at the player, so a turning enemy walks a curve.
  GetTransform().Translate(GetTransform().Forward() * MovementSpeed * GetTime().DeltaTime(), engine::Space::World);
  StepSounds();
}

void EnemyHandler::StepSounds() {
  constexpr float kStride = 1.1f;  // metres between footfalls
  const engine::Vec3 at = GetTransform().Position();
  // A negative value means that nothing has been measured yet. Counting then starts at half a
  // stride, 0.55, so the first footfall comes after another 0.55 metres.
  if (_stepTravel >= 0) _stepTravel += engine::Distance(at, _stepFrom);
  else _stepTravel = kStride * 0.5f;
  _stepFrom = at;
  if (_stepTravel < kStride) return;
  // The remainder is kept: 1.15 plays a step and leaves 0.05, so the rhythm does not drift with
  // the frame rate.
  _stepTravel -= kStride;
  if (AudioManager* audio = _audioManager.Get()) audio->PlayAudioAt(AudioType::EnemyStep, at);
}

void EnemyHandler::Attack() {
  // Set before anything else, so freezing from now on no longer changes the limbs or starts a
  // crawl during the swing.
  _hasAttacked = true;
  if (AudioManager* audio = _audioManager.Get()) audio->PlayAudioAt(AudioType::EnemyGrunt, GetTransform().Position());
  engine::Animator* animator = _animator.Get();
  if (!animator) {
    engine::Log::Warning("EnemyHandler handled an exception no animator on \"" + GetGameObject().Name() + "\"");
    return;
  }
  animator->SetBool(IS_MOVING, false);
  if (_isCrawling) {
    // The arm that is not stiff strikes; with a free right arm the right one does.
    animator->SetTrigger(_shouldRightArmWeightSet ? CRAWL_LEFT_ATTACK : CRAWL_RIGHT_ATTACK);
    return;
  }
  // The stiff-limb layers would otherwise lie over the swing.
  ResetAllLayerWeights();
  ChooseAttack();
}

void EnemyHandler::ChooseAttack() {
  // Attack has already checked that there is an animator; call this only after such a check.
  engine::Animator& animator = *_animator.Get();
  // The order decides: a stiff right arm forces the left hand whatever the weapon, then a boss
  // swings heavily, and only then does the weapon's class count.
  if (_shouldRightArmWeightSet) {
    animator.SetTrigger(LEFT_HAND_ATTACK);
    return;
  }
  if (_isBoss) {
    animator.SetTrigger(HEAVY_ATTACK);
    return;
  }
  EnemyWeaponSelector* selector = WeaponSelector();
  WeaponClass* weapon = selector ? selector->SelectedWeapon() : nullptr;
  WeaponClassEnum weaponClass = WeaponClassEnum::Heavy;
  if (weapon) {
    weaponClass = weapon->GetWeaponClass();
  } else {
    // An empty hand still strikes: the heavy swing, as for a weapon without a type asset.
    engine::Log::Warning("EnemyHandler handled an exception no weapon selected on \"" + GetGameObject().Name() +
                         "\"; attacking as Heavy");
  }
  switch (weaponClass) {
    case WeaponClassEnum::Medium: animator.SetTrigger(MEDIUM_ATTACK); break;
    case WeaponClassEnum::Light: animator.SetTrigger(LIGHT_ATTACK); break;
    default: animator.SetTrigger(HEAVY_ATTACK); break;
  }
}

void EnemyHandler::AnimAttackEvent() {
  // The player dies when the animation reaches its event, not when the attack starts.
  if (PlayerHandler* player = _playerHandler.Get()) player->Die();
}

// ---- freeze ---------------------------------------------------------------------------------------

EnemyBodyPart* EnemyHandler::GetBodyPart(BodyPartEnum bodyPartEnum) const {
  for (const auto& p : _enemyBodyParts)
    if (p && p->BodyPartEnum() == bodyPartEnum) return p.Get();
  return nullptr;
}

bool EnemyHandler::GetFreezedAmountHigherOnThreshold(BodyPartEnum bodyPartEnum) const {
  const EnemyBodyPart* part = GetBodyPart(bodyPartEnum);
  // A part that is missing counts as not stiff.
  return part && part->FreezedPercentage() >= kStiffThreshold;
}

void EnemyHandler::FreezeAllOtherParts() {
  for (const auto& p : _enemyBodyParts)
    if (p && !p->HasCompletelyFreezed()) p->Freeze();
}

float EnemyHandler::GetAverageFreezedPercentage() const { return AverageFreezedPercentage(); }

void EnemyHandler::UpdateMovementSpeed() {
  // Uses the speed left by the previous call, since the new one is worked out last; a standing
  // enemy gets 0.
  const float ratio = _baseVelocity > 0 ? MovementSpeed / _baseVelocity : 0.0f;
  if (_isEnabled)
    if (engine::Animator* a = _animator.Get()) a->SetFloat(VELOCITY, kMinimumSpeed + ratio * 0.7f);
  // Runs from the base speed at 0 percent down to `kMinimumSpeed` at 100; at 50 percent it lies
  // halfway between them.
  MovementSpeed = kMinimumSpeed + (100 - GetAverageFreezedPercentage()) / 100 * (_baseVelocity - kMinimumSpeed);
}

void EnemyHandler::UpdateFrozenProgressShader() {
  // The shader takes a fraction, so an average of 37.5 is passed as 0.375.
  if (_frozenProgressMaterial) _frozenProgressMaterial->SetFloat("_Load", GetAverageFreezedPercentage() / 100);
}

void EnemyHandler::OnBodyPartFreezing(EnemyBodyPart& part) {
  if (AutoRotate* marker = _frozenObject.Get(); marker && !marker->GetGameObject().ActiveSelf())
    marker->GetGameObject().SetActive(true);
  // The part raises this event before its amount grows, so the average here, and the speed and
  // shader below, are those of the step before.
  onHealthChanged.Invoke(GetAverageFreezedPercentage());
  // Beam held on a frozen part spreads the freeze to the rest of the body at the same rate.
  if (part.HasCompletelyFreezed()) FreezeAllOtherParts();
  UpdateMovementSpeed();
  UpdateFrozenProgressShader();
}

void EnemyHandler::OnBodyPartFreezeAmountChanged(EnemyBodyPart& part) {
  // The pose is decided once, when the first part reaches `kDecisionThreshold`, and never for a
  // boss or after the attack has begun.
  if (_hasAttacked || _isBoss || _isWeightSet || part.FreezedPercentage() < kDecisionThreshold) return;
  _isWeightSet = true;
  // The limbs are compared with `kStiffThreshold`, not with the threshold that started the
  // decision, so several can be stiff at once or none.
  _shouldLeftArmWeightSet = GetFreezedAmountHigherOnThreshold(BodyPartEnum::Left_Arm);
  _shouldRightArmWeightSet = GetFreezedAmountHigherOnThreshold(BodyPartEnum::Right_Arm);
  _shouldLeftLegWeightSet = GetFreezedAmountHigherOnThreshold(BodyPartEnum::Left_Leg);
  _shouldRightLegWeightSet = GetFreezedAmountHigherOnThreshold(BodyPartEnum::Right_Leg);

  if (_shouldLeftLegWeightSet && _shouldRightLegWeightSet) {
    // Crawling is an animation of its own, so limb layers must not lie over it.
    ResetAllLayerWeights();
    if (engine::Animator* a = _animator.Get()) {
      a->SetBool(IS_MOVING, false);
      a->SetTrigger(CRAWL);
    }
    _isCrawling = true;
  } else if (_shouldRightLegWeightSet) {
    // One stiff leg only limps: its layer fades in over the walk, and the enemy stays upright.
    TweenLayerWeight(LAYER_RIGHT_LEG_INDEX, _legWeightTween);
  } else if (_shouldLeftLegWeightSet) {
    TweenLayerWeight(LAYER_LEFT_LEG_INDEX, _legWeightTween);
  }
  // The arm layers are left out of a crawl, but the right arm's flag still picks the side of the
  // crawl attack.
  if (_isCrawling) return;
  // Both arms have a layer of their own, so the two single-arm layers are not blended together.
  if (_shouldLeftArmWeightSet && _shouldRightArmWeightSet) TweenLayerWeight(LAYER_BOTH_ARM_INDEX, _armWeightTween);
  else if (_shouldLeftArmWeightSet) TweenLayerWeight(LAYER_LEFT_ARM_INDEX, _armWeightTween);
  else if (_shouldRightArmWeightSet) TweenLayerWeight(LAYER_RIGHT_ARM_INDEX, _armWeightTween);
}

void EnemyHandler::TweenLayerWeight(int layer, engine::TweenRef& store) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // The tween holds a handle and not the pointer, since the animator may be gone before the half
  // second is over.
  engine::Handle<engine::Animator> target(animator);
  store = GetRuntime()
              .GetTweens()
              .Value(animator->GetLayerWeight(layer), 1.0f, 0.5f,
                     [target, layer](float w) {
                       if (engine::Animator* a = target.Get()) a->SetLayerWeight(layer, w);
                     })
              .SetTarget(*animator);
}

void EnemyHandler::ResetAllLayerWeights() {
  // The fades are stopped first; one still running would raise its layer again after the reset.
  if (_legWeightTween.IsActive()) _legWeightTween.Kill();
  if (_armWeightTween.IsActive()) _armWeightTween.Kill();
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // An animator with fewer layers is allowed; those it lacks are skipped.
  for (int layer : {LAYER_RIGHT_ARM_INDEX, LAYER_LEFT_ARM_INDEX, LAYER_BOTH_ARM_INDEX, LAYER_RIGHT_LEG_INDEX,
                    LAYER_LEFT_LEG_INDEX})
    if (layer < animator->LayerCount()) animator->SetLayerWeight(layer, 0);
}

void EnemyHandler::OnBodyPartFreezed(EnemyBodyPart& part) {
  const engine::Handle<EnemyBodyPart> h(part);
  // A part that has already left the list is ignored, so its weapon and statue steps do not run
  // again.
  if (std::find(_enemyBodyPartsList.begin(), _enemyBodyPartsList.end(), h) == _enemyBodyPartsList.end()) return;
  if (part.BodyPartEnum() == BodyPartEnum::Right_Arm && !_isBoss)
    if (EnemyWeaponSelector* weapons = WeaponSelector()) weapons->HideSelectedWeapon();
  // Everything below waits for the last part still to freeze.
  if (!RemoveFrozenPart(part)) return;

  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
  DisableHittable();
  // Holds the statue in place, so physics can neither push it nor tip it over.
  if (engine::Rigidbody* rb = _rb.Get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  FreezeEnemy();
}

void EnemyHandler::FreezeEnemy() {
  if (_isBoss) {
    // The boss's body is its one skin; with the weapon it gives way to the ice statue.
    SkinClass* skin = GetGameObject().GetComponentInChildren<SkinClass>(false);
    engine::GameObject* weapon = _bossWeapon.Get();
    if (skin) skin->GetGameObject().SetActive(false);
    if (weapon) weapon->SetActive(false);
    if (!skin || !weapon) engine::Log::Error("Boss doesn't have a weapon or skin.");
  } else {
    EnemySkinSelector* skins = SkinSelector();
    EnemyWeaponSelector* weapons = WeaponSelector();
    // A missing skin or weapon is only logged; the enemy still becomes a statue and is reported,
    // so the level can go on.
    SkinClass* skin = skins ? skins->SelectedSkinClass() : nullptr;
    WeaponClass* weapon = weapons ? weapons->SelectedWeapon() : nullptr;
    if (skin) skin->Close();
    if (weapon) weapon->Close();
    if (!skin || !weapon) engine::Log::Warning("Enemy doesn't have weapon or skin.");
  }
  if (AutoRotate* rotator = _frozenObject.Get()) rotator->SetEnabled(true);
  if (engine::MeshRenderer* marker = _frozenObjectMeshRenderer.Get()) marker->GetGameObject().SetActive(false);
  // An enemy frozen on its way would otherwise keep sliding along the path as a statue.
  KillPathAnimation();

  // Told after the looks have changed and the walk has stopped, so whatever reacts finds a
  // finished statue.
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyFreezed(*this);
  PlayHaptic();
}

// ---- shatter ----------------------------------------------------------------------------------------

void EnemyHandler::Hit(const engine::Vec3& hitPoint) {
  if (IsDead) return;
  if (prefBodyParticle) {
    // Spawned into the scene by itself and not under the enemy, whose object is switched off
    // below.
    engine::GameObject& body = prefBodyParticle->Spawn(GetScene(), GetTransform().Position(), GetTransform().Rotation());
    if (auto* particle = body.GetComponent<BodyParticle>()) {
      // The pieces take the ice colour of this enemy before they fly.
      particle->SetColor(FreezeColor());
      particle->Play(hitPoint);
    } else {
      engine::Log::Warningf("EnemyHandler => body particle template \"{}\" has no BodyParticle", prefBodyParticle->Name());
    }
  }
  // Sets `IsDead` itself; setting it here first would make DestroyEnemy return without telling the
  // level.
  DestroyEnemy();
  // Comes last, since it triggers OnDisable. Explode goes straight to DestroyEnemy and leaves the
  // object active.
  GetGameObject().SetActive(false);
}

void EnemyHandler::DestroyEnemy() {
  if (IsDead) return;
  if (AutoRotate* marker = _frozenObject.Get()) marker->GetGameObject().SetActive(false);
  // Set before the level is told, so a call that comes back here during the report ends at once.
  IsDead = true;
  if (LevelManager* levels = _levelManager.Get()) levels->EnemyDestroyed(*this);
  if (AudioManager* audio = _audioManager.Get()) audio->PlayAudioAt(AudioType::FrostExplosion, GetTransform().Position());
  KillPathAnimation();
  PlayHaptic();
}

void EnemyHandler::PlayHaptic() { engine::Haptics::MediumImpact(); }

}  // namespace coldsnap
