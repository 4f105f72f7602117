/*
 * Follows pointer input from SDL events to the state the game reads. A pointer source collects
 * events between frames, and Input samples it once per Runtime frame, turning the collected
 * presses and releases into flags that last one frame. The tests cover Input with a scripted
 * source, the SDL source with handmade events, and the whole path through a window. Positions have
 * their origin at the bottom left, while SDL counts from the top.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/input/SdlPointerSource.hpp"
#include "engine/platform/WindowInput.hpp"
#include "engine/render/Window.hpp"
#include "tests/support/ImageCheck.hpp"

using namespace engine;

namespace {
struct Edges {
  bool held, pressed, released;
};
Edges Read(const Input& in) { return {in.PointerHeld(), in.PointerPressed(), in.PointerReleased()}; }
}  // namespace

TEST(Input, PressAndReleaseAreSeenForExactlyOneFrame) {
  Runtime rt;
  Input& in = rt.Emplace<Input>(rt);
  auto& ptr = in.SetSource(std::make_unique<ScriptedPointerSource>());
  ptr.PressAt({10, 20});
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(in.PointerHeld() && in.PointerPressed() && !in.PointerReleased());
  EXPECT_EQ(in.PointerPosition(), Vec2(10, 20));
  ptr.MoveTo({30, 40});
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(in.PointerHeld() && !in.PointerPressed());
  EXPECT_EQ(in.PointerPosition(), Vec2(30, 40));
  ptr.Release();
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(!in.PointerHeld() && in.PointerReleased());
  rt.Frame(1 / 60.0f);
  // With no new input, the release flag has to be gone one frame later.
  EXPECT_FALSE(in.PointerHeld() || in.PointerPressed() || in.PointerReleased());
}

TEST(Input, TapShorterThanAFrameIsStillAPressAndARelease) {
  Runtime rt;
  Input& in = rt.Emplace<Input>(rt);
  auto& ptr = in.SetSource(std::make_unique<ScriptedPointerSource>());
  ptr.PressAt({5, 5});
  // Both happen before the frame samples the source. The position of the button alone would show
  // nothing, so the edges must come from counted presses and releases.
  ptr.Release();
  rt.Frame(1 / 60.0f);
  const Edges e = Read(in);
  EXPECT_TRUE(e.pressed && e.released && !e.held);
}

namespace {
// Zeroed first, so unset fields hold no garbage. The defaults describe the left button of an
// ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
}  // namespace

TEST(SdlPointerSource, MouseIsFlippedToBottomLeftOriginAndOnlyLeftButtonCounts) {
  SdlPointerSource src({540, 960});
  src.OnEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 160, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(src.Sample().held);
  src.OnEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 160));
  PointerSample s = src.Sample();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.pressesSinceSample, 1);
  // The y axis is flipped: 960 - 160 = 800. The right-button press before it added nothing to the
  // count.
  EXPECT_EQ(s.position, Vec2(100, 800));
  // Mouse events SDL synthesises from touches are not a second pointer.
  src.OnEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(src.Sample().held);
  src.OnEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 160));
  s = src.Sample();
  EXPECT_FALSE(s.held);
  EXPECT_EQ(s.releasesSinceSample, 1);
}

TEST(SdlPointerSource, FirstFingerIsThePrimaryPointer) {
  SdlPointerSource src({500, 1000});
  src.OnEvent(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.25f));
  src.OnEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
  src.OnEvent(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
  PointerSample s = src.Sample();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.pressesSinceSample, 1);
  // 0.2 * 500 = 100 across, and (1 - 0.25) * 1000 = 750 up. Finger 8 moved in between and must not
  // have shifted it.
  EXPECT_FLOAT_EQ(s.position.x, 100);
  EXPECT_FLOAT_EQ(s.position.y, 750);
  src.OnEvent(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
  // Lifting the second finger does not release the pointer, which belongs to finger 7.
  EXPECT_TRUE(src.Sample().held);
  src.OnEvent(Finger(SDL_FINGERUP, 7, 0.2f, 0.25f));
  s = src.Sample();
  EXPECT_FALSE(s.held);
  EXPECT_FALSE(s.present);  // a lifted finger hovers nothing
}

TEST(SdlPointerSource, WindowResizeUpdatesScreenSizeAndFlip) {
  SdlPointerSource src({540, 960});
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 1080;
  e.window.data2 = 1920;
  src.OnEvent(e);
  src.OnEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
  const PointerSample s = src.Sample();
  EXPECT_EQ(s.screenSize, Vec2(1080, 1920));
  // The top edge maps to the new height, 1920; with the old size it would be 960.
  EXPECT_EQ(s.position, Vec2(0, 1920));
}

TEST(WindowInput, SdlEventsFromTheWindowReachThePointer) {
  // Must be set before the window is created. The final 0 keeps a driver already chosen in the
  // environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Runtime rt;
  Window& window = rt.Emplace<Window>();
  WindowOptions opts;
  opts.hidden = true;
  if (!window.Create(opts)) COLDSNAP_NEED_GL("no window on the offscreen driver");
  Input& in = rt.Emplace<Input>(rt);
  WindowInput::Connect(rt, window);
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 160);
  // The event travels in three steps that need this order: pushed into SDL's queue, handed on by
  // PumpEvents, then sampled by the frame.
  SDL_PushEvent(&down);
  window.PumpEvents();
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(in.PointerPressed());
  // Uses the height the window really has for the flip, since it may differ from the one asked
  // for.
  EXPECT_EQ(in.PointerPosition(), Vec2(100, static_cast<float>(window.DrawableHeight()) - 160));
  EXPECT_EQ(in.ScreenSize(), Vec2(static_cast<float>(window.DrawableWidth()), static_cast<float>(window.DrawableHeight())));
  SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 100, 160);
  SDL_PushEvent(&up);
  window.PumpEvents();
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(in.PointerReleased());
}
