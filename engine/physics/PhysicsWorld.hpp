#pragma once
// The physics of a runtime: every collider and rigid body of its scenes (active and persistent)
// lives in one world. Objects join while active and enabled and leave when disabled or destroyed,
// so replacing the active scene empties the world of the old scene's bodies.
//
// Each fixed step (the PhysicsStep phase, after the scenes' FixedUpdate) the world reads the
// transforms of colliders and kinematic bodies, advances the simulation, writes dynamic bodies'
// poses back to their transforms and then reports, in this order, trigger exits, trigger enters
// and collision enters to the behaviours of both objects (and of each collider's rigid body
// object). Reports are gathered after the step; no game code runs inside the simulation.
// A collider that is disabled or destroyed while inside a trigger leaves it without a report.
//
// Queries may be made at any time; they first bring up to date what they can hit (the colliders on
// their layers) that moved since the last look. Distances are metres; directions need not be unit
// length (zero misses).
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Runtime;
class Collider;
class Rigidbody;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The runtime's world, installed on first use.
  static PhysicsWorld& Of(Runtime& runtime);

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);  // m/s², default (0, -9.81, 0)

  // The height below which a falling body has left the scene for good (nothing under it will
  // catch it): a dynamic body that gravity pulls down below it is stopped and put to sleep where it
  // is, instead of being simulated as it falls on. Pushing it (up) or moving it wakes it. Bodies
  // without gravity are left alone. Default: no limit.
  float FallLimit() const;
  void SetFallLimit(float y);

  // The collision matrix: whether colliders of two layers collide and trigger each other.
  // Queries are filtered by their own mask only.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // ---- queries ----------------------------------------------------------------
  // The closest hit along the ray. A collider that contains the origin is not hit.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                    LayerMask mask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  // Sweeps a sphere of `radius` from `origin`. Every collider it touches, nearest first; a collider
  // the sphere already overlaps at the origin is reported at distance 0 with point = origin and
  // normal = -direction.
  std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                        float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders overlapping the sphere (touching counts). The pointers are valid until the end of
  // the frame; keep a Handle for longer.
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

  // One simulation step of `dt` seconds with its reports; the runtime calls this each fixed step.
  void Step(float dt);

  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;

  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb);
  void ForceBody(Rigidbody& rb, const Vec3& force, int mode, bool torque);
  void SetBodyVelocity(Rigidbody& rb, const Vec3* linear, const Vec3* angular);
  void SleepBody(Rigidbody& rb, bool sleep);
  Vec3 BodyVelocity(const Rigidbody& rb, bool angular) const;
  bool BodySleeping(const Rigidbody& rb) const;

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  int stepHook_ = -1;
  std::shared_ptr<bool> alive_;  // scene-change hook outlives us; it checks this
};

}  // namespace engine
