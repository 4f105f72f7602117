#pragma once
// The runtime owns time, the scenes and the engine's services, and runs one frame in this order:
//   starts of behaviours that joined → Input hooks → physics steps (scene FixedUpdate, then
//   PhysicsStep hooks, which step the world and report triggers and collisions, then routines
//   waiting for the step) → Update → routines → Routines hooks → delayed calls → tweens → Tweens
//   hooks → LateUpdate → Animation → Render → UI → routines waiting for the end of the frame →
//   end of frame (deferred destroys, scene replacement, EndOfFrame hooks).
// The same loop runs windowed and headless; presentation services simply add their hooks.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

enum class Phase { Input, PhysicsStep, Routines, Tweens, Animation, Render, UI, EndOfFrame, Count };

// Wall time of the stretches of the last frame, in milliseconds (zero while timing is off).
struct FrameTimings {
  double input = 0;      // behaviour starts and Input hooks
  double physics = 0;    // fixed steps
  double logic = 0;      // Update, routines, delayed calls, tweens, LateUpdate
  double animation = 0;  // Animation hooks
  double render = 0;     // Render hooks
  double ui = 0;         // UI hooks
  double end = 0;        // end of frame, scene replacement, EndOfFrame hooks
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  // Delayed calls and routines; driven by the frame (fixed steps, after Update, before tweens, end of frame).
  Scheduler& GetScheduler() { return scheduler_; }
  // Tweens; advanced after delayed calls, before LateUpdate.
  TweenManager& GetTweens() { return tweens_; }

  // The scene being played; there is always one (empty at start).
  Scene& ActiveScene() { return *active_; }
  // Objects moved here survive scene replacement.
  Scene& PersistentScene() { return *persistent_; }
  // Makes `scene` the active one. Inside a frame it takes effect at the end of that frame; the old
  // scene is destroyed then.
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> MakeScene(std::string name, int buildIndex = -1) {
    return std::make_unique<Scene>(*this, time_, scheduler_, std::move(name), buildIndex);
  }
  // Raised after a replacement, with the new active scene.
  std::vector<std::function<void(Scene&)>>& SceneChangedHooks() { return sceneChanged_; }

  // Runs one frame of `deltaSeconds` (capped by Time).
  void Frame(float deltaSeconds);
  bool InFrame() const { return inFrame_; }

  using Hook = std::function<void()>;
  // Hooks of a phase run in ascending `order`, then in the order they were added.
  int AddHook(Phase phase, Hook hook, int order = 0);
  void RemoveHook(int id);

  // ---- services, keyed by type ---------------------------------------------------
  // The last few types asked for are remembered (answers "none" too), by the address of their
  // type_info: hashing a type_index hashes its name, and services are asked for many times a frame.
  template <class T> T* Find() const {
    const std::type_info& type = typeid(T);
    for (const Recent& r : recent_)
      if (r.type == &type) return static_cast<T*>(r.ptr);
    auto it = services_.find(std::type_index(type));
    void* found = it == services_.end() ? nullptr : it->second.ptr;
    recent_[nextRecent_] = Recent{&type, found};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    return static_cast<T*>(found);
  }
  template <class T> T& Get() const {
    T* t = Find<T>();
    if (!t) MissingService(typeid(T).name());
    return *t;
  }
  template <class T, class... A> T& Emplace(A&&... args) {
    auto holder = std::make_unique<Holder<T>>(std::forward<A>(args)...);
    T& ref = holder->value;
    Remove<T>();
    ForgetRecent();
    services_[std::type_index(typeid(T))] = Entry{&ref, holder.get()};
    order_.push_back(std::move(holder));
    return ref;
  }
  // Makes `service`, owned by the caller, the one of its type: for what several runtimes share
  // (one asset store across many short runs). It must outlive this runtime, which never destroys it.
  template <class T> T& Share(T& service) {
    Remove<T>();
    ForgetRecent();
    services_[std::type_index(typeid(T))] = Entry{&service, nullptr};
    return service;
  }
  template <class T> void Remove() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return;
    HolderBase* h = it->second.holder;
    ForgetRecent();
    services_.erase(it);
    std::erase_if(order_, [h](const std::unique_ptr<HolderBase>& p) { return p.get() == h; });
  }

  // Times each stretch of every frame (a few clock reads a frame); off by default.
  void SetFrameTiming(bool on) { timing_ = on; }
  const FrameTimings& LastFrameTimings() const { return timings_; }

  // Whether what this runtime plays is drawn. A headless host (the game with --headless, the level
  // check) says it is not; what only makes a picture (particles' motion, a cosmetic animator's
  // pose) is then not computed. Drawn by default: a window, a unit test.
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  bool Drawn() const { return drawn_; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T> struct Holder : HolderBase {
    template <class... A> explicit Holder(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
  };
  struct Entry {
    void* ptr;
    HolderBase* holder;
  };
  struct HookEntry {
    int id;
    int order;
    Hook fn;
  };
  [[noreturn]] static void MissingService(const char* name);
  void RunHooks(Phase phase);
  void ApplySceneReplacement();

  Time time_;
  Scheduler scheduler_{time_};  // declared before the scenes: behaviours may use these while torn down
  TweenManager tweens_{time_};
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> pendingScene_;
  std::vector<std::function<void(Scene&)>> sceneChanged_;
  std::vector<HookEntry> hooks_[static_cast<int>(Phase::Count)];
  std::vector<int> hookIds_[static_cast<int>(Phase::Count)];  // RunHooks' snapshots
  int hookRuns_[static_cast<int>(Phase::Count)] = {};         // RunHooks of each phase in progress
  int nextHookId_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool timing_ = false;
  bool drawn_ = true;
  FrameTimings timings_;
  std::unordered_map<std::type_index, Entry> services_;
  struct Recent {
    const std::type_info* type = nullptr;
    void* ptr = nullptr;
  };
  void ForgetRecent() const { recent_.fill(Recent{}); }
  mutable std::array<Recent, 8> recent_{};
  mutable std::size_t nextRecent_ = 0;
  std::vector<std::unique_ptr<HolderBase>> order_;  // destroyed in reverse order of creation
};

}  // namespace engine
