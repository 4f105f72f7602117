#pragma once
// The ranged enemy's bomb: a hittable of its own that lobs towards the player along an authored
// arc. The beam freezes it (every call counts, at 1 / freezingDuration per second); at 0.8 it is
// killed: its flight stops, it drops under gravity and the stage counts it as frozen. Unfrozen, it
// kills the player it touches; one that nothing stopped is killed `_flyTime` + 3 s after launch.
// Ice pieces the beam shoots at it stick to it (its object carries IFreezePieceStickable).
//
// Lifecycle: Installer (the shop, level and particle managers, from the scene's container as the
// copy is spawned) -> Awake (takes its body and colliders, zero ice) -> Move(target) -> flight each
// frame -> Kill() once (frozen or timed out).
// Physics: kinematic while it flies (the flight sets its pose), dynamic from Kill on. Its colliders
// (a solid ball and the contact trigger) are switched off when it wakes and come on 1 s later, so
// the bomb cannot touch its thrower.
#include <algorithm>
#include <vector>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Handle.hpp"
#include "game/enemies/IHittable.hpp"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace coldsnap {

class LevelManager;
class ParticleManager;
class PlayerHandler;

class RangedProjectile : public IHittable {
 public:
  static constexpr float MAXFREEZEAMOUNT = 1.0f;
  static constexpr float kKilledAt = 0.8f;     // freeze that stops the bomb
  static constexpr float kIceGrowth = 2.5f;    // shell scale at full freeze, in final scales
  static constexpr float kTimeOutAfter = 3.0f; // seconds past the planned flight
  static constexpr float kArmAfter = 1.0f;     // seconds before its colliders come on

  static void Describe(engine::TypeBuilder<RangedProjectile>& type);

  // Sets off towards `finalPosition` (does nothing once frozen).
  void Move(const engine::Vec3& finalPosition);
  // Stops the bomb for good: it drops, and the level manager hears it froze. Once only.
  void Kill();

  void Freeze() override;
  void Hit(const engine::Vec3& /*hitPoint*/) override {}
  void EnableHittable() override {}
  void DisableHittable() override {}

  bool IsFrozen() const { return _freezedBodyPart; }
  // Seconds of its planned flight still to go (0 once over).
  float FlightLeft() const { return std::max(0.0f, _flyTime - _currentFlyTime); }
  float FreezeAmount() const { return _freezeAmount; }
  float FlyTime() const { return _flyTime; }
  float CurrentFlyTime() const { return _currentFlyTime; }
  bool IsArmed() const { return _armed; }

  // Every collaborator may be absent (a copy spawned into a scene without a container gets none).
  void Installer(ShopManager* shopManager, LevelManager* levelManager, ParticleManager* particleManager);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Authored.
  float randomForceAtFreezed = 1;  // m/s of the jolt each freeze call gives a dropping bomb
  float freezingDuration = 0.5f;   // seconds of beam to full freeze
  float bulletSpeed = 2;           // m/s along the straight line to the target
  float rotationSpeed = 60;        // tumbling, degrees per second
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Constant(0, 1, 0);  // arc height over the flight
  float movementCurveMultiplier = 10;  // metres of arc per curve unit; the fall after the flight is half this per second
  engine::Handle<engine::ParticleSystem> vfxOnBomb;  // the burning fuse, stopped when it freezes
  engine::Handle<engine::AudioSource> fizzSound;     // the fuse's fizz, stopped with it

 private:
  void SetIceScales();
  void Arm();

  engine::Handle<LevelManager> _levelManager;
  engine::Handle<ParticleManager> _particleManager;
  bool _freezedBodyPart = false;
  bool _moving = false;
  bool _armed = false;
  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<engine::Handle<engine::Collider>> _colliders;
  float _flyTime = 0;
  float _currentFlyTime = 0;
  float _initialPosY = 0;
  float _freezeAmount = 0;
  engine::Vec3 _randomRotation{0, 1, 0};
  engine::Vec3 _direction{0, 0, 1};
};

}  // namespace coldsnap
