/*
 * Only registers the marker behaviour, which has no fields to describe.
 */
#include "game/enemies/IFreezePieceStickable.hpp"

#include "engine/assets/Reflect.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(IFreezePieceStickable);

}  // namespace coldsnap
