/*
 * Copies one reading of the pointer source into per-frame fields, from a runtime hook that is
 * removed when the object is destroyed.
 */
#include "engine/input/Input.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/input/ScriptedPointerSource.hpp"

namespace engine {

Input::Input(Runtime& runtime) : runtime_(runtime), source_(std::make_unique<ScriptedPointerSource>()) {
  hook_ = runtime_.AddHook(Phase::Input, [this] { Sample(); }, kSampleOrder);
}

Input::~Input() { runtime_.RemoveHook(hook_); }

void Input::Sample() {
  const PointerSample s = source_->Sample();
  position_ = s.position;
  present_ = s.present;
  screenSize_ = s.screenSize;
  pressed_ = s.pressesSinceSample > 0;
  released_ = s.releasesSinceSample > 0;
  held_ = s.held;
  // Needs the new position_, which the query reads; without a press the previous answer stays.
  if (pressed_) pressOverUi_ = IsPointerOverUi();
}

}  // namespace engine
