#pragma once
// The composition root of the gameplay scene: fills the scene container in a fixed order, makes the
// two run-long services once per run, and publishes the scene container in MainContainer for code
// that is spawned outside the container.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/di/CompositionRoot.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
class Container;
}

namespace coldsnap {

class ManagerInstaller : public engine::CompositionRoot {
 public:
  static void Describe(engine::TypeBuilder<ManagerInstaller>& type);
  void InstallBindings(engine::Container& scene, engine::Container& project) override;
  void OnDestroy() override;

  // The scene container of the running gameplay scene; null between scenes. A lookup of a class
  // without a binding yields null.
  static engine::Container* MainContainer() { return _mainContainer; }

 private:
  static engine::Container* _mainContainer;
  engine::Handle<engine::Camera> _mainCamera;  // authored: the scene's main camera
  engine::Container* _installed = nullptr;
};

}  // namespace coldsnap
