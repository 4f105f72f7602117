#pragma once
// Preloads the gameplay scene with activation held back and lets it replace the running one when
// asked. Several preload triggers of one level never start two loads.
#include <memory>

#include "engine/di/Container.hpp"
#include "engine/runtime/SceneManager.hpp"

namespace coldsnap {

class SceneLoader {
 public:
  using Inject = engine::Deps<engine::SceneManager>;
  static constexpr const char* kGameplayScene = "Game_Wexa";

  explicit SceneLoader(engine::SceneManager& sceneManager) : _sceneManager(sceneManager) {}

  // Starts loading "Game_Wexa" unless a load is already pending.
  void LoadScene();
  // Loads if needed, then lets the load replace the running scene as soon as it is ready.
  void OpenScene();
  bool IsLoading() const { return _sceneAsyncOperation != nullptr; }

 private:
  engine::SceneManager& _sceneManager;
  std::shared_ptr<engine::SceneManager::LoadOperation> _sceneAsyncOperation;
};

}  // namespace coldsnap
