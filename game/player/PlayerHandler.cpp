/*
 * Turns requests to kill the player into a single PlayerDead event.
 */
#include "game/player/PlayerHandler.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerHandler);

namespace coldsnap {

void PlayerHandler::Die() {
  if (_isDead || !_diePossible) return;
  // Set before the event goes out, so a listener that calls Die again changes nothing.
  _isDead = true;
  _diePossible = false;
  PlayerDead.Invoke();
  engine::Log::Warning("Player has been dead.");
}

}  // namespace coldsnap
