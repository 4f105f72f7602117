#pragma once
// Marker of objects that the ice pieces fired by the ice hand stick to.
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class IFreezePieceStickable : public engine::Behaviour {};

}  // namespace coldsnap
