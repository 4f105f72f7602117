/*
 * Polls the pointer each frame and starts the level on the first press seen.
 */
#include "game/core/LevelStartTap.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LevelStartTap);

namespace coldsnap {

void LevelStartTap::Installer(LevelManager& levelManager) { _levelManager = &levelManager; }

void LevelStartTap::Update() {
  if (_started || !_levelManager) return;
  const engine::Input* input = GetRuntime().Find<engine::Input>();
  if (!input || !input->PointerPressed()) return;
  // Latched before the call, so later frames and a re-entrant Update cannot start the level twice.
  _started = true;
  _levelManager->StartLevel();
}

}  // namespace coldsnap
