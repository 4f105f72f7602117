#pragma once
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Children top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
