#pragma once
// The main menu of A/B group 1 (the one players see): a gentler pulse of the prompt.
#include "game/ui/panels/MainMenuPanel.hpp"

namespace coldsnap {

class MainMenuPanel_B : public MainMenuPanel {
 public:
  float PulseScale() const override { return 1.1f; }
};

}  // namespace coldsnap
