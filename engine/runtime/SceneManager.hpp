#pragma once
// The build list and scene loading. A scene is a scene template read from "Scenes/<name>"
// (assets/resources/Scenes/<name>.json). Loading builds the scene with its objects asleep; when the
// load is allowed to activate, the new scene replaces the active one, then, in this order:
//   1. the old scene's container goes, a new scene container is made (parent: the project container);
//   2. every CompositionRoot in the scene binds (InstallBindings), then the scene-built hooks run;
//   3. the container builds its eager classes and calls Installer on every behaviour of the scene;
//   4. the objects wake (Awake, OnEnable); Start follows on the next frame.
//
//   auto& scenes = runtime.Emplace<engine::SceneManager>(runtime, assets, std::vector<std::string>{"Splash", "Game_Wexa"});
//   if (!scenes.LoadScene(0)) return;                      // now (or at the end of the current frame)
//   auto op = scenes.LoadSceneAsync(1, false);             // progress creeps to 0.9 and waits
//   if (op->Progress() >= 0.9f) op->AllowActivation();     // replaces the scene at the end of that frame
//
// The project container lives as long as the manager and holds the Runtime, the Assets and the manager.
// Keep the manager as a runtime service (as above): the runtime then destroys its scenes before its
// services, so no behaviour outlives the containers that handed it its collaborators.
// Objects handed to DontDestroyOnLoad survive every load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

class Assets;
class GameObject;
class Runtime;
class Template;

class SceneManager {
 public:
  class LoadOperation {
   public:
    // 0 → 0.9 while loading, 0.9 while activation is held back, 1 once the scene is active.
    float Progress() const { return progress_; }
    // The scene is active, or the load failed.
    bool IsDone() const { return done_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void AllowActivation(bool allow = true) { allow_ = allow; }
    bool ActivationAllowed() const { return allow_; }
    int BuildIndex() const { return buildIndex_; }

   private:
    friend class SceneManager;
    enum class Stage { Read, Build, Wait, Activating, Done };
    int buildIndex_ = -1;
    Stage stage_ = Stage::Read;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    std::string error_;
    const Template* template_ = nullptr;
    std::unique_ptr<Scene> scene_;
    Scene* built_ = nullptr;  // the scene once handed to the runtime
    std::vector<std::pair<Handle<GameObject>, bool>> roots_;
  };

  // `buildList`: scene names by build index.
  SceneManager(Runtime& runtime, Assets& assets, std::vector<std::string> buildList);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  int SceneCount() const { return static_cast<int>(buildList_.size()); }
  // Empty for an index outside the build list.
  const std::string& SceneName(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list

  Container& ProjectContainer() { return project_; }
  // The container of the active scene, once a load through this manager has activated it.
  Container* ActiveSceneContainer() const { return sceneContainer_.get(); }

  // Runs after the composition roots, before Finish (step 2 above).
  using SceneBuiltHook = std::function<void(Scene&, Container& sceneContainer)>;
  int AddSceneBuiltHook(SceneBuiltHook hook);
  void RemoveSceneBuiltHook(int id);

  // Builds the scene now; it replaces the active one now, or at the end of the frame inside a frame.
  Result<void> LoadScene(int buildIndex);
  Result<void> LoadScene(std::string_view name);
  // Reads and builds over the coming frames (at the end of each); activates once allowed.
  // A load that cannot start (unknown scene) comes back failed and done.
  std::shared_ptr<LoadOperation> LoadSceneAsync(int buildIndex, bool allowActivation = true);
  std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view name, bool allowActivation = true);

  // Moves the object's root (with its subtree) into the persistent scene.
  void DontDestroyOnLoad(GameObject& object);

 private:
  void Step();                       // advances pending loads by one stage
  bool Advance(LoadOperation& op);   // true when it should activate now
  void Activate(LoadOperation& op);
  void OnSceneChanged(Scene& scene);
  std::shared_ptr<LoadOperation> Start(int buildIndex, bool allow);

  Runtime* runtime_;
  Assets* assets_;
  std::vector<std::string> buildList_;
  Container project_;
  std::unique_ptr<Container> sceneContainer_;
  std::vector<std::shared_ptr<LoadOperation>> pending_;
  LoadOperation* activating_ = nullptr;  // set while its scene is being swapped in
  std::vector<std::pair<int, SceneBuiltHook>> builtHooks_;
  int nextHookId_ = 0;
  int frameHook_ = 0;
  std::shared_ptr<SceneManager*> alive_;  // the runtime's scene-changed hook holds a weak reference
};

}  // namespace engine
