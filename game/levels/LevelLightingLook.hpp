#pragma once
// On a level template's root: names the lighting look (time of day, weather) of that rooftop, which
// the scene's lighting manager lays over its preset when the level is spawned.
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class SceneLightingManager;

class LevelLightingLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelLightingLook>& type);
  // A level spawned outside a gameplay scene (a preview, a test) has no lighting manager: the look
  // then does nothing.
  void Installer(SceneLightingManager* sceneLightingManager);
  void Start() override;

  std::string _look;  // authored: one of SceneLightingManager::Looks()

 private:
  engine::Handle<SceneLightingManager> _sceneLightingManager;
};

}  // namespace coldsnap
