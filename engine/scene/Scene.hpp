#pragma once
// A scene owns its objects. Destruction is deferred to the end of the frame (optionally delayed);
// objects created during a frame start on the next one. Iterating behaviours is safe against
// creation, destruction, enabling and disabling from inside any callback.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/GameObject.hpp"

namespace engine {

class Runtime;
class Scheduler;
class Time;

class Scene {
 public:
  // `runtime` plays the scene; the scene only hands it on (GetRuntime) and itself keeps to the
  // clock and the scheduler it is given, so the scene layer never needs the runtime's definition.
  Scene(Runtime& runtime, const Time& time, Scheduler& scheduler, std::string name = "Scene", int buildIndex = -1);
  ~Scene();  // destroys every object: OnDisable, then OnDestroy
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& GetRuntime() const { return *runtime_; }
  const Time& GetTime() const { return *time_; }
  Scheduler& GetScheduler() const { return *scheduler_; }
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object (with its children) or behaviour for destruction at the end of this frame,
  // or at the end of the first frame `delaySeconds` of game time from now.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Behaviour& behaviour, float delaySeconds = 0);

  // Moves a root object (and its subtree) into `other`, e.g. the persistent scene.
  bool MoveObjectTo(GameObject& root, Scene& other);

  const std::vector<Transform*>& Roots() const { return roots_; }
  std::size_t ObjectCount() const { return objects_.size(); }
  GameObject* FindObject(std::string_view name) const;  // first by depth-first order, active only

  // First behaviour that is exactly a T (not a subclass), depth first over the roots.
  template <class T> T* FindFirstExact(bool includeInactive = true) const {
    T* found = nullptr;
    Visit(includeInactive, [&](GameObject& g) {
      if (!found) found = g.GetComponentExact<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> T* FindFirst(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&](GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* r : roots_) {
      auto v = r->GetGameObject().GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }
  // Changes whenever what a search of the tree can find may have changed: objects or behaviours
  // added or gone, parents, sibling order or activity changed. Unique across the process's scenes,
  // so a remembered revision never matches a different scene.
  std::uint64_t Revision() const { return revision_; }

  // Depth first; `fn(GameObject&)` returns false to stop.
  template <class F> void Visit(bool includeInactive, F&& fn) const {
    for (Transform* r : roots_)
      if (!VisitTree(*r, includeInactive, fn)) return;
  }

  // ---- frame phases, called by the runtime ------------------------------------
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void EndOfFrame();  // deferred destroys, then compaction of the per-frame lists

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  enum ListKind { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

  template <class F> static bool VisitTree(Transform& t, bool includeInactive, F& fn) {
    GameObject& g = t.GetGameObject();
    if (!includeInactive && !g.ActiveInHierarchy()) return true;
    if (!fn(g)) return false;
    for (std::size_t i = 0; i < t.Children().size(); ++i)
      if (!VisitTree(*t.Children()[i], includeInactive, fn)) return false;
    return true;
  }

  void Touch();                            // the tree changed: a new revision
  void OnBehaviourLive(Behaviour& b);     // became active-and-enabled
  void OnBehaviourDormant(Behaviour& b);  // stopped being active-and-enabled
  void RunList(ListKind kind);
  void Unlist(Behaviour& b);
  void AddRoot(Transform& t);
  void RemoveRoot(Transform& t);
  void MarkDestroy(GameObject& g);
  // After a reparent: an object dies this frame if it was asked to or its new parent dies.
  static void RefreshDestroying(GameObject& g, bool parentDestroying);
  void DestroyNow(GameObject& g);  // children first
  void DisableTree(GameObject& g);

  Runtime* runtime_;
  const Time* time_;
  Scheduler* scheduler_;
  std::uint64_t revision_ = 0;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> lists_[3];
  bool listDirty_[3] = {false, false, false};
  int iterating_ = 0;
  std::vector<Handle<Behaviour>> pendingStart_;
  struct Pending {
    Handle<GameObject> object;
    Handle<Behaviour> behaviour;
    double due;
  };
  std::vector<Pending> delayed_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Behaviour>> destroyBehaviours_;
  bool tearingDown_ = false;
};

}  // namespace engine
