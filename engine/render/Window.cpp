#include "engine/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/GlDriverPreload.hpp"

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

void Window::Prepare() {
  // SDL's own library loads come with its events subsystem; after them the GL driver loads on a
  // worker while the video subsystem connects to the window system (the longest steps before the
  // first picture, side by side).
  if (!sdlEventsInit_ && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) sdlEventsInit_ = true;
  gl_driver::StartPreload();
}

bool Window::Create(const WindowOptions& o) {
  if (window_) return true;
  Prepare();
  // The driver's worker has finished by the time this returns.
  struct FinishPreload {
    ~FinishPreload() { gl_driver::FinishPreload(); }
  } finishPreload;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // On X11 the context comes through EGL: GLX costs a second context (SDL creates a throwaway one to
  // read GLX's extensions) and a longer driver start (measured on Mesa: ~25 ms of CPU more). Where
  // EGL is missing or fails, GLX is tried. SDL_VIDEO_X11_FORCE_EGL in the environment decides instead.
  const bool eglFirst = SDL_getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) == nullptr;
#else
  const bool eglFirst = false;
#endif
  if (eglFirst) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  const Outcome first = Open(o, eglFirst);
  if (first != Outcome::TryGlx) return first == Outcome::Opened;
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
  return Open(o, false) == Outcome::Opened;
}

Window::Outcome Window::Open(const WindowOptions& o, bool glxMayFollow) {
  const auto fail = [&](const std::string& what) {
    const Outcome outcome = glxMayFollow ? Outcome::TryGlx : Outcome::Failed;
    if (outcome == Outcome::TryGlx) {
      Log::Infof("Window: {} through EGL ({}); trying GLX", what, SDL_GetError());
    } else {
      Log::Errorf("Window: {}: {}", what, SDL_GetError());
    }
    Destroy();
    return outcome;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("Window: SDL video could not start: {}", SDL_GetError());
    return Outcome::Failed;
  }
  sdlVideoInit_ = true;
  // Only the X11 driver reads the EGL hint; elsewhere a failure has no second way to try.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "x11") glxMayFollow = false;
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
  if (!window_) return fail(fmt::format("could not open a {}x{} window", w, h));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(fmt::format("no {} context", kGlName));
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
    return Outcome::Failed;
  }
  closeRequested_ = false;
  const bool x11 = driver && std::string_view(driver) == "x11";
  Log::Infof("Window: {}x{} drawable, {}{}", DrawableWidth(), DrawableHeight(), RendererName(),
             x11 ? (SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) ? " through EGL" : " through GLX") : "");
  return Outcome::Opened;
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

Window::~Window() {
  gl_driver::FinishPreload();  // when Prepare ran without Create
  Destroy();
  if (sdlEventsInit_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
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

void Window::PresentColor(Color c) {
  if (!window_ || !context_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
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
