#pragma once
// The interface of the gameplay scene, built in code on the object that carries it: the canvas
// (1080×1920 portrait reference), every view with its layout and references, and the registry's
// view list. It runs while the scene is being composed, before injection, so the views receive
// their collaborators like any authored behaviour; every view starts hidden.
#include "engine/di/CompositionRoot.hpp"

namespace engine {
class Canvas;
}

namespace coldsnap {

class UiManager;

class GameUiLayout : public engine::CompositionRoot {
 public:
  void InstallBindings(engine::Container& scene, engine::Container& project) override;
  // Builds the views under `canvas` and registers them in `registry`.
  static void Build(engine::Canvas& canvas, UiManager& registry);
};

}  // namespace coldsnap
