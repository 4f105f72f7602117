#pragma once
// Base class of every component the game attaches to scene objects.
//
// Lifecycle, in order (all on the main thread):
//   created   the object is built and the behaviour added (constructor; no scene access yet beyond
//             GetGameObject())
//   Awake     once, the first time the object is active in the hierarchy (parent before children,
//             after a whole template copy is built and its fields are set)
//   OnEnable  every time it becomes active-and-enabled
//   Start     once, before its first per-frame step; behaviours created during a frame start on the
//             next frame. A behaviour disabled before it starts gets Start when it is enabled again.
//   FixedUpdate (each physics step), Update (each frame), LateUpdate (after routines and tweens)
//   OnDisable every time it stops being active-and-enabled (also before destruction)
//   OnDestroy once, at the end of the frame in which it (or its object) was destroyed
// Behaviours that do not override Update/FixedUpdate/LateUpdate are dropped from those lists after
// one call, so idle components cost nothing per frame.
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/time/Scheduler.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;
class Time;
class Collider;
struct Collision;

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Runtime& GetRuntime() const;
  const Time& GetTime() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // ---- delayed calls and routines owned by this behaviour -------------------
  // Both are dropped silently once this behaviour (or its object) is destroyed. Routines also stop
  // when the object becomes inactive, and cannot start on an inactive object (returns 0, logs a
  // warning). Disabling the behaviour stops neither.
  TaskId Invoke(float delaySeconds, std::function<void()> fn, Clock clock = Clock::Game);
  TaskId StartRoutine(Routine routine);
  void StopRoutine(TaskId id);
  void StopAllRoutines();
  void CancelInvokes();  // every pending delayed call of this behaviour

  // ---- lifecycle hooks (override as needed) --------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { phases_ &= ~kUpdate; }
  virtual void FixedUpdate() { phases_ &= ~kFixed; }
  virtual void LateUpdate() { phases_ &= ~kLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- physics reports, delivered after the physics step --------------------
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 private:
  friend class GameObject;
  friend class Scene;
  enum : unsigned char { kUpdate = 1, kFixed = 2, kLate = 4 };

  GameObject* owner_ = nullptr;  // set when added; the object owns this behaviour
  unsigned char phases_ = kUpdate | kFixed | kLate;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;        // between OnEnable and OnDisable
  bool queuedStart_ = false;
  bool destroying_ = false;
  int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine
