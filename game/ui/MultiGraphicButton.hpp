#pragma once
// A button whose colour tint reaches every active graphic in its own hierarchy, not only its target
// graphic. The fade ignores the time scale, includes alpha and does not apply the colour multiplier.
#include "engine/ui/Button.hpp"

namespace coldsnap {

class MultiGraphicButton : public engine::Button {
 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace coldsnap
