/*
 * Folds SDL window, mouse and finger events into one pending sample, which Sample copies out
 * before zeroing its press and release counters. mouseDown_ and fingerDown_ exclude each other, so
 * whichever device pressed first owns the pointer until it lifts. Positions are converted as
 * events arrive, using the screen size known at that moment.
 */
#include "engine/input/SdlPointerSource.hpp"

#include <SDL.h>

namespace engine {

void SdlPointerSource::Press(Vec2 p) {
  state_.position = p;
  state_.present = true;
  if (!state_.held) ++state_.pressesSinceSample;
  state_.held = true;
}

void SdlPointerSource::Release(Vec2 p) {
  state_.position = p;
  if (state_.held) ++state_.releasesSinceSample;
  state_.held = false;
}

void SdlPointerSource::OnEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Leaving the window with the button held keeps the pointer present, so a drag is not cut
      // off at the edge.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        state_.screenSize = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
      else if (e.window.event == SDL_WINDOWEVENT_LEAVE && !state_.held)
        state_.present = false;
      break;
    // SDL synthesises mouse events from touches (and touches from the mouse); those carry
    // SDL_TOUCH_MOUSEID and are skipped so one finger is not seen twice.
    case SDL_MOUSEBUTTONDOWN:
      // A click made during a touch is ignored, and so is its button-up, because mouseDown_ stayed
      // false.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
        mouseDown_ = true;
        Press(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
        state_.position = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        state_.present = true;
      }
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (!fingerDown_ && !mouseDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        // Finger y also grows downwards: 0.25 on a screen 960 high gives 0.75 * 960 = 720.
        Press({e.tfinger.x * state_.screenSize.x, (1.0f - e.tfinger.y) * state_.screenSize.y});
      }
      break;
    case SDL_FINGERMOTION:
      // Further fingers are ignored until the tracked one lifts; they do not take over afterwards
      // without a new touch.
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        state_.position = {e.tfinger.x * state_.screenSize.x, (1.0f - e.tfinger.y) * state_.screenSize.y};
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        Release({e.tfinger.x * state_.screenSize.x, (1.0f - e.tfinger.y) * state_.screenSize.y});
        state_.present = false;  // a lifted finger does not hover
      }
      break;
    default:
      break;
  }
}

PointerSample SdlPointerSource::Sample() {
  PointerSample out = state_;
  state_.pressesSinceSample = 0;
  state_.releasesSinceSample = 0;
  return out;
}

}  // namespace engine
