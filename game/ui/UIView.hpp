#pragma once
// Base of every full-screen panel and popup. A view is shown exactly while its scene object is
// active. Opening closes nothing else; each view closes itself when it hands over.
//
// Virtual operations, in slot order: Initialize, Open, Close. Callbacks may be empty.
#include <functional>

#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class UIView : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  // Deactivates the view's object.
  virtual void Initialize();
  // Activates the view's object; the callback is not invoked here.
  virtual void Open(Callback onOpenCallback = {});
  // Deactivates the view's object, then invokes the callback (after the deactivation).
  virtual void Close(Callback onCloseCallback = {});
};

}  // namespace coldsnap
