/*
 * Registers EndStagePoint as a behaviour; its whole logic is in the header.
 */
#include "game/levels/EndStagePoint.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EndStagePoint);
