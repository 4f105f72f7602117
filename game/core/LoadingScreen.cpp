/*
 * Registers the LoadingScreen behaviour, which adds no logic of its own.
 */
#include "game/core/LoadingScreen.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::LoadingScreen);
