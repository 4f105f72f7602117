#include "game/core/SceneLoader.hpp"

#include "engine/core/Log.hpp"

namespace coldsnap {

void SceneLoader::LoadScene() {
  // A load that failed cannot finish; it is replaced instead of blocking every later attempt.
  if (_sceneAsyncOperation && _sceneAsyncOperation->Failed()) {
    engine::Log::Errorf("SceneLoader => loading \"{}\" failed: {}; trying again", kGameplayScene,
                        _sceneAsyncOperation->Error());
    _sceneAsyncOperation.reset();
  }
  if (_sceneAsyncOperation) return;
  _sceneAsyncOperation = _sceneManager.LoadSceneAsync(kGameplayScene, false);
}

void SceneLoader::OpenScene() {
  LoadScene();
  _sceneAsyncOperation->AllowActivation();
}

}  // namespace coldsnap
