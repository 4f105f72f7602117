#pragma once
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

// Marks the full-screen loading overlay; the success panel activates its object just before the
// next scene replaces this one.
class LoadingScreen : public engine::Behaviour {};

}  // namespace coldsnap
