#include "engine/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__)
// The browser's WebGL 2 is GLES 3.0; the shaders keep to it.
constexpr int kGlMinorVersion = 0;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "WebGL 2 (OpenGL ES 3.0)";
#else
constexpr int kGlMinorVersion = 3;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif

// The GL driver is loaded with the first context and unloaded when SDL's video shuts down. Mesa
// keeps a few allocations alive in its own statics; once its module is unmapped they read as leaks
// to the sanitizer build, and a second window pays the driver load again. Pin every module loaded
// so far for the life of the process.
void PinLoadedModules() {
#if defined(__linux__)
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
}  // namespace

Window::~Window() { Destroy(); }

bool Window::Create(const WindowOptions& o) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("Window: SDL video could not start: {}", SDL_GetError());
    return false;
  }
  sdlVideoInit_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  const int w = o.width > 0 ? o.width : 540, h = o.height > 0 ? o.height : 960;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Errorf("Window: could not open a {}x{} window: {}", w, h, SDL_GetError());
    Destroy();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Errorf("Window: no {} context: {}", kGlName, SDL_GetError());
    Destroy();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  GlContext::OnCreated();
  PinLoadedModules();
  // Some drivers (Xvfb, offscreen) refuse a swap interval; the frame pacer covers for it.
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0)
    Log::Infof("Window: swap interval not set ({}); continuing", SDL_GetError());
  if (epoxy_gl_version() < 30 + kGlMinorVersion) {
    Log::Errorf("Window: {} is needed, the driver gives {}.{}", kGlName, epoxy_gl_version() / 10,
                epoxy_gl_version() % 10);
    Destroy();
    return false;
  }
  closeRequested_ = false;
  Log::Infof("Window: {}x{} drawable, {}", DrawableWidth(), DrawableHeight(), RendererName());
  return true;
}

void Window::Destroy() {
  if (context_) {
    GlContext::OnDestroyed();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlVideoInit_ = false;
}

void Window::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    // Escape leaves the game on a desktop, as closing the window does.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) closeRequested_ = true;
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& l : listeners)
      if (l.fn) l.fn(e);
  }
}

int Window::AddEventListener(Listener listener) {
  listeners_.push_back({++nextListener_, std::move(listener)});
  return nextListener_;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::WaitForGpu() {
  if (context_) glFinish();
}

bool Window::SwapMayNotWait() const {
  if (!context_) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") return true;
  return SoftwareRasterizer();
}

bool Window::SoftwareRasterizer() const {
  if (!context_) return false;
  const std::string name = RendererName();
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

int Window::DrawableWidth() const {
  if (!window_) return 0;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  if (!window_) return 0;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

std::string Window::RendererName() const {
  if (!context_) return {};
  const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return s ? s : "";
}

}  // namespace engine
