#pragma once
// A hidden SDL window with a GL 3.3 core context on the offscreen driver (no display needed), for
// rendered tests. Ok() is false where no such context can be made; tests skip then.
#include <SDL2/SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Mesa's software rasteriser keeps a few allocations from its shader JIT for the whole process,
// reported as leaks from an unknown module; leak checking pauses while a GL window is open.
#define COLDSNAP_GL_LEAKS_OFF() __lsan_disable()
#define COLDSNAP_GL_LEAKS_ON() __lsan_enable()
#else
#define COLDSNAP_GL_LEAKS_OFF()
#define COLDSNAP_GL_LEAKS_ON()
#endif

class GlWindow {
 public:
  GlWindow(int w, int h) {
    COLDSNAP_GL_LEAKS_OFF();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window_ = SDL_CreateWindow("ui", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) SDL_GL_MakeCurrent(window_, context_);
  }
  ~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Video stays initialised: quitting unloads the GL driver, and the allocations the driver
    // keeps for the process would then read as leaks under the sanitizer.
    COLDSNAP_GL_LEAKS_ON();
  }
  bool Ok() const { return context_ != nullptr; }
  SDL_Window* Window() const { return window_; }
  SDL_GLContext Context() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};
