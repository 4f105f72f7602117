#pragma once
// A behaviour that fills the scene container: the scene manager calls InstallBindings on every one in
// a freshly built scene (inactive objects included, depth first), before any behaviour of that scene
// wakes. Afterwards the container builds its eager classes and calls every Installer; then the scene's
// objects wake (Awake, OnEnable) and start on the next frame.
#include "engine/scene/Behaviour.hpp"

namespace engine {

class Container;

class CompositionRoot : public Behaviour {
 public:
  // `scene`: the container of this scene load; `project`: its parent, which lives for the whole run.
  virtual void InstallBindings(Container& scene, Container& project) = 0;
};

}  // namespace engine
