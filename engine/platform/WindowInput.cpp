/*
 * Routes each window event to the debug overlay first and then, unless the overlay claims a press,
 * to the game's pointer source. The listener holds a reference to the runtime, so the runtime must
 * outlive event delivery.
 */
#include "engine/platform/WindowInput.hpp"

#include <SDL.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlPointerSource.hpp"
#include "engine/render/Window.hpp"

namespace engine {

SdlPointerSource& WindowInput::Connect(Runtime& runtime, Window& window) {
  Input* input = runtime.Find<Input>();
  if (!input) input = &runtime.Emplace<Input>(runtime);
  const Vec2 size{static_cast<float>(window.DrawableWidth()), static_cast<float>(window.DrawableHeight())};
  SdlPointerSource& pointer = input->SetSource(std::make_unique<SdlPointerSource>(size));
  // Services are looked up per event, so the order in which the runtime tears them down is free.
  window.AddEventListener([&runtime](const SDL_Event& e) {
    Input* in = runtime.Find<Input>();
    // The cast gives null once another kind of source has replaced the SDL one; events then reach
    // only the overlay.
    auto* pointer = in ? dynamic_cast<SdlPointerSource*>(&in->Source()) : nullptr;
    DebugOverlay* overlay = runtime.Find<DebugOverlay>();
    if (overlay) overlay->OnEvent(e);
    const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
    if (!pointer || (press && overlay && overlay->WantsPointer())) return;
    pointer->OnEvent(e);
  });
  return pointer;
}

}  // namespace engine
