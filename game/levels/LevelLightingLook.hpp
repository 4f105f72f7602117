#pragma once
// On a level template's root: names the lighting look (time of day, weather) of that rooftop, which
// the scene's lighting manager lays over its preset when the level is spawned.
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class LevelLightingLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelLightingLook>& type);
  void Start() override;

  std::string _look;  // authored: one of SceneLightingManager::Looks()
};

}  // namespace coldsnap
