#pragma once
// A view opened over whatever is showing. Initialize leaves the authored activation alone; Close
// never runs a callback (no caller passes one).
#include "game/ui/UIView.hpp"

namespace coldsnap {

class PopupBase : public UIView {
 public:
  void Initialize() override {}
  void Open(Callback onOpenCallback = {}) override;
  void Close(Callback onCloseCallback = {}) override;
};

}  // namespace coldsnap
