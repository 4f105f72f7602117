/*
 * Runs a Dear ImGui context of its own inside the game's frame. The constructor hooks Draw into
 * the UI phase, but Draw does nothing until Attach has succeeded and the overlay is visible. Each
 * frame then turns the open DebugOptions into windows, reading values through their getters and
 * calling setters or actions at once when the user edits or clicks. Each method that uses ImGui on
 * the attached window first makes context_ current, so another ImGui context in the process does
 * not get mixed up with it.
 */
#include "engine/debug/DebugOverlay.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/debug/DebugOptions.hpp"

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__)
constexpr const char* kGlslVersion = "#version 300 es";  // WebGL 2
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif
}  // namespace

DebugOverlay::DebugOverlay(Runtime& runtime) : runtime_(runtime) {
  // The hook captures `this`, so it has to be removed before the object goes away; the destructor
  // does that first.
  hook_ = runtime_.AddHook(Phase::UI, [this] { Draw(); }, kDrawOrder);
}

DebugOverlay::~DebugOverlay() {
  runtime_.RemoveHook(hook_);
  Detach();
}

void DebugOverlay::Register(std::shared_ptr<DebugOptions> options) {
  if (options) options_.push_back(std::move(options));
}

// Matches by address, so it needs the registered object itself rather than an equal copy, and it
// drops every registration of it.
void DebugOverlay::Unregister(const DebugOptions& options) {
  std::erase_if(options_, [&](const std::shared_ptr<DebugOptions>& o) { return o.get() == &options; });
}

bool DebugOverlay::Attach(SDL_Window* window, void* glContext) {
  // Already attached counts as success even when another window is passed; call Detach first to
  // move the overlay.
  if (attached_) return true;
  if (!window || !glContext) return false;
  IMGUI_CHECKVERSION();
  // Kept so that a failed start can put back whichever ImGui context was current before.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(1.5f);
  ImGui::GetIO().FontGlobalScale = 1.5f;  // readable on a phone-sized window
  // A non-null glsl also records that the SDL backend started, which tells the failure path below
  // whether it has to shut that backend down.
  const char* glsl = SDL_GL_GetCurrentContext() && ImGui_ImplSDL2_InitForOpenGL(window, glContext) ? kGlslVersion : nullptr;
  if (!glsl || !ImGui_ImplOpenGL3_Init(glsl)) {
    Log::Error("DebugOverlay: Dear ImGui could not start on this window; the overlay stays off");
    if (glsl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(ctx);
    ImGui::SetCurrentContext(previous);
    return false;
  }
  context_ = ctx;
  attached_ = true;
  return true;
}

bool DebugOverlay::AttachToCurrentContext() {
  // Without SDL video there is no window or GL context to ask for.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return Attach(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext());
}

void DebugOverlay::Detach() {
  if (!attached_) return;
  // The backends keep their state in the current ImGui context, so it must be selected before they
  // shut down, and destroyed only after them. The GL context must still be current too, because
  // the renderer backend deletes its GL objects.
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
  context_ = nullptr;
  attached_ = false;
}

void DebugOverlay::OnEvent(const SDL_Event& e) {
  // Ignoring key repeats keeps a held F1 from flickering the overlay. The toggle works even when
  // not attached, and that key press is not passed on to ImGui.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && e.key.repeat == 0) {
    Toggle();
    return;
  }
  if (attached_ && visible_) {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGui_ImplSDL2_ProcessEvent(&e);
  }
}

bool DebugOverlay::WantsPointer() const {
  if (!attached_ || !visible_) return false;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  // ImGui updates this flag in NewFrame, so the answer reflects the latest frame drawn.
  return ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::Draw() {
  if (!attached_ || !visible_) return;
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  // Both backends must begin their frame before ImGui::NewFrame, which uses the display size,
  // input and time step they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  float y = 10;
  // Windows stack down the left edge, each under the one before (collapse one to bring the next
  // up); a screen opened on demand appears under the ones already there.
  for (const auto& o : options_) {
    if (!o->Open()) continue;
    // The position is forced every frame, so a dragged window snaps back. A window at y = 10 that
    // is 100 high puts the next one at 120.
    ImGui::SetNextWindowPos(ImVec2(10, y), ImGuiCond_Always);
    bool open = true;
    // Begin returns false for a collapsed window, which skips the widgets and their getters; End
    // must be called either way. Passing a null pointer instead of &open leaves out the close box.
    if (ImGui::Begin(o->Title().c_str(), o->Closable() ? &open : nullptr, ImGuiWindowFlags_AlwaysAutoResize)) BuildWidgets(*o);
    y = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y + 10;
    ImGui::End();
    if (!open) o->SetOpen(false);
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::BuildWidgets(const DebugOptions& options, const ItemRectListener& itemRect) {
  int id = 0;
  for (const DebugOptions::Entry& e : options.Entries()) {
    // The index keeps the ImGui ids of entries with equal or empty names apart.
    ImGui::PushID(id++);
    const char* label = e.name.c_str();
    switch (e.kind) {
      case DebugOptions::Kind::Bool: {
        bool v = e.getBool ? e.getBool() : false;
        if (ImGui::Checkbox(label, &v) && e.setBool) e.setBool(v);
        break;
      }
      case DebugOptions::Kind::Int: {
        int v = e.getInt ? e.getInt() : 0;
        const bool changed = e.min < e.max ? ImGui::SliderInt(label, &v, static_cast<int>(e.min), static_cast<int>(e.max))
                                           : ImGui::InputInt(label, &v);
        if (changed && e.setInt) e.setInt(v);
        break;
      }
      case DebugOptions::Kind::Float: {
        float v = e.getFloat ? e.getFloat() : 0.0f;
        const bool changed = e.min < e.max ? ImGui::SliderFloat(label, &v, e.min, e.max) : ImGui::InputFloat(label, &v);
        if (changed && e.setFloat) e.setFloat(v);
        break;
      }
      case DebugOptions::Kind::Text: {
        char buffer[256] = {};
        const std::string v = e.getText ? e.getText() : std::string();
        // Copies at most 255 bytes, so the zeroed buffer keeps its terminator; a 300-byte text
        // shows only its first 255.
        std::memcpy(buffer, v.data(), std::min(v.size(), sizeof buffer - 1));
        if (ImGui::InputText(label, buffer, sizeof buffer) && e.setText) e.setText(buffer);
        break;
      }
      case DebugOptions::Kind::Enum: {
        int v = e.getInt ? e.getInt() : 0;
        // An index outside the choices shows "?" and leaves no row marked, but the user can still
        // pick a valid one.
        const char* preview = (v >= 0 && v < static_cast<int>(e.choices.size())) ? e.choices[static_cast<std::size_t>(v)].c_str() : "?";
        if (ImGui::BeginCombo(label, preview)) {
          for (int i = 0; i < static_cast<int>(e.choices.size()); ++i)
            if (ImGui::Selectable(e.choices[static_cast<std::size_t>(i)].c_str(), i == v) && e.setInt) e.setInt(i);
          ImGui::EndCombo();
        }
        break;
      }
      case DebugOptions::Kind::Action:
        if (ImGui::Button(label) && e.action) e.action();
        break;
      case DebugOptions::Kind::Label: {
        const std::string text = e.getText ? e.getText() : std::string();
        // TextUnformatted prints the text as it is, so a percent sign in it is not taken as a
        // format.
        if (e.name.empty()) ImGui::TextUnformatted(text.c_str());
        else ImGui::Text("%s: %s", label, text.c_str());
        break;
      }
    }
    if (itemRect) {
      // ImGui reports the rectangle of the last widget submitted, so this has to come before the
      // next entry adds one.
      const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
      itemRect(e.name, a.x, a.y, b.x, b.y);
    }
    ImGui::PopID();
  }
}

}  // namespace engine
