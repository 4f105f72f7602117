#pragma once
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
