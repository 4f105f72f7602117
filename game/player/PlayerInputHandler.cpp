/*
 * Registers the holder of the hands' reach with the engine.
 */
#include "game/player/PlayerInputHandler.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerInputHandler);
