#pragma once
// A full-screen view. Initialize leaves the authored activation alone; Close runs its callback after
// the panel has been deactivated.
#include "game/ui/UIView.hpp"

namespace coldsnap {

class PanelBase : public UIView {
 public:
  void Initialize() override {}
  void Open(Callback onOpenCallback = {}) override;
  void Close(Callback onCloseCallback = {}) override;
};

}  // namespace coldsnap
