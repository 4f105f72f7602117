#pragma once
// Stands in for the main menu's tap to start until the menus exist: the first press of the
// pointer in the gameplay scene starts the level.
#include "engine/core/Handle.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class LevelManager;

class LevelStartTap : public engine::Behaviour {
 public:
  void Installer(LevelManager& levelManager);
  void Update() override;

 private:
  engine::Handle<LevelManager> _levelManager;
  bool _started = false;
};

}  // namespace coldsnap
