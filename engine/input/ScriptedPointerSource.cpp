/*
 * Edits one stored sample between frames and hands out a copy, zeroing its counters so each press
 * or release is reported once.
 */
#include "engine/input/ScriptedPointerSource.hpp"

namespace engine {

void ScriptedPointerSource::PressAt(Vec2 pixels) {
  state_.position = pixels;
  state_.present = true;
  // Pressing again while held moves the pointer but counts no second press.
  if (!state_.held) ++state_.pressesSinceSample;
  state_.held = true;
}

void ScriptedPointerSource::MoveTo(Vec2 pixels) {
  state_.position = pixels;
  state_.present = true;
}

void ScriptedPointerSource::Release() {
  if (state_.held) ++state_.releasesSinceSample;
  state_.held = false;
}

PointerSample ScriptedPointerSource::Sample() {
  PointerSample out = state_;
  state_.pressesSinceSample = 0;
  state_.releasesSinceSample = 0;
  return out;
}

}  // namespace engine
