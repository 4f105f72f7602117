/*
 * Registers the start point with the engine; its behaviour is inline in the header.
 */
#include "game/levels/StartStagePoint.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::StartStagePoint);
