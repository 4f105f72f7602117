#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2 + libepoxy). Works on a real display and
// on SDL's offscreen driver (SDL_VIDEODRIVER=offscreen: an EGL context, no X server). Headless runs
// never create one. Install it as a service (runtime.Emplace<Window>()) and call Create(); the
// Renderer finds it there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Coldsnap";
  int width = 540;   // portrait phone by default
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // e.g. tests and benchmarks on a real display
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts, ahead of Create, what it needs that runs by itself: the GL driver's load on a worker
  // thread. What the caller does between the two runs beside that load. Create calls it too.
  void Prepare();
  // Opens the window and makes its GL context current. False (with a logged reason) when no video
  // driver or GL 3.3 context is available; the object then stays closed and every call is harmless.
  bool Create(const WindowOptions& options = {});
  void Destroy();
  bool IsOpen() const { return window_ != nullptr; }

  // Drains SDL's event queue, handing each event to every listener in registration order.
  // A quit or window-close event, or the Escape key, sets CloseRequested().
  void PumpEvents();
  using Listener = std::function<void(const SDL_Event&)>;
  int AddEventListener(Listener listener);
  void RemoveEventListener(int id);

  void Swap();
  // Shows the whole drawable in one colour at once (a clear and a swap, no shader): a first picture
  // while everything else is still being set up, as a phone shows its launch screen.
  void PresentColor(Color color);
  // Waits until the GPU has finished the frame. Software renderers and the offscreen driver return
  // from Swap before the frame is rasterised, so a frame's cost is only known after this.
  void WaitForGpu();
  // Whether Swap may return before the frame is drawn (see WaitForGpu).
  bool SwapMayNotWait() const;
  // Whether the GL renderer runs on the CPU (llvmpipe, softpipe, SwiftShader).
  bool SoftwareRasterizer() const;
  // Size of the framebuffer in pixels (may differ from the window size on high-DPI displays).
  int DrawableWidth() const;
  int DrawableHeight() const;
  bool CloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }
  // e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; empty when closed.
  std::string RendererName() const;

 private:
  // One attempt at the window and its context; on failure everything it opened is closed again.
  // TryGlx: an X11 attempt through EGL failed, and GLX may follow (glxMayFollow).
  enum class Outcome { Opened, Failed, TryGlx };
  Outcome Open(const WindowOptions& options, bool glxMayFollow);

  SDL_Window* window_ = nullptr;  // owned; released in Destroy()
  void* context_ = nullptr;       // SDL_GLContext, owned
  bool closeRequested_ = false;
  bool sdlVideoInit_ = false;
  bool sdlEventsInit_ = false;
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextListener_ = 0;
};

}  // namespace engine
