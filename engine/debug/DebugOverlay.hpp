#pragma once
// The developer overlay over Dear ImGui: one window per registered DebugOptions, showing its
// properties as editable fields and its actions as buttons. F1 shows and hides it. It draws in the
// UI phase after the canvases, and only once attached to a window and GL context; headless (never
// attached) every call is harmless and nothing is drawn.
// While it is visible and ImGui wants the mouse, WantsPointer() is true: the window's event
// forwarding should then keep the press from the game's pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;
class DebugOptions;

class DebugOverlay {
 public:
  static constexpr int kDrawOrder = 100;  // Phase::UI, after the UI canvases

  explicit DebugOverlay(Runtime& runtime);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  void Register(std::shared_ptr<DebugOptions> options);
  void Unregister(const DebugOptions& options);
  std::size_t OptionsCount() const { return options_.size(); }

  // Sets ImGui up for this SDL window and its current GL context. False (and logged) on failure.
  bool Attach(SDL_Window* window, void* glContext);
  // The same for the window and context current on this thread (e.g. right after Window::Create).
  bool AttachToCurrentContext();
  void Detach();
  bool Attached() const { return attached_; }

  // Feed every SDL event here: F1 toggles; while visible, ImGui sees the event too.
  void OnEvent(const SDL_Event& event);
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  void Toggle() { visible_ = !visible_; }
  bool WantsPointer() const;

  // Emits the widgets of `options` into the current ImGui window. `itemRect` (optional) hears each
  // widget's name and screen rectangle, so tests can click them.
  using ItemRectListener = std::function<void(const std::string& name, float x0, float y0, float x1, float y1)>;
  static void BuildWidgets(const DebugOptions& options, const ItemRectListener& itemRect = nullptr);

 private:
  void Draw();

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<std::shared_ptr<DebugOptions>> options_;
  bool attached_ = false;
  bool visible_ = false;
  void* context_ = nullptr;  // ImGuiContext, owned while attached
};

}  // namespace engine
