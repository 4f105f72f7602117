/*
 * Exercises the debug overlay at three levels: its F1 switch without a window, its widgets on a
 * bare ImGui context, and its drawing on a real GL context. The widget test clicks at rectangles
 * that the overlay reports while building, and checks the variables behind the options. The
 * drawing test clears the frame to white, so a pixel of another colour shows that the overlay was
 * drawn there.
 */
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <array>
#include <map>

#include "../ui/GlWindow.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/debug/DebugOptions.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "tests/support/ImageCheck.hpp"

using namespace engine;

TEST(DebugOverlay, WithoutAWindowF1TogglesAndNothingIsDrawn) {
  Runtime rt;
  DebugOverlay& overlay = rt.Emplace<DebugOverlay>(rt);
  overlay.Register(std::make_shared<DebugOptions>("Game"));
  EXPECT_FALSE(overlay.Attach(nullptr, nullptr));
  EXPECT_FALSE(overlay.AttachToCurrentContext());
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  overlay.OnEvent(f1);
  EXPECT_TRUE(overlay.Visible());
  f1.key.repeat = 1;  // holding the key does not flicker it
  overlay.OnEvent(f1);
  EXPECT_TRUE(overlay.Visible());
  rt.Frame(1 / 60.0f);
  // The overlay is visible but attached to nothing, so it must not claim the pointer from the
  // game.
  EXPECT_FALSE(overlay.WantsPointer());
  f1.key.repeat = 0;
  overlay.OnEvent(f1);
  EXPECT_FALSE(overlay.Visible());
}

// Drives the widgets on a bare ImGui context (no window, no GL) with a simulated mouse.
class ImGuiHarness {
 public:
  // No ini file, so no window layout is loaded from or saved to disk. Asking for the font texture
  // builds the font atlas, which ImGui needs before the first NewFrame when no renderer backend
  // does it.
  ImGuiHarness() : ctx_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800, 600);
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  ~ImGuiHarness() { ImGui::DestroyContext(ctx_); }
  // Runs one whole ImGui frame with the given mouse state. The window is pinned to the same place
  // and size so that the rectangles stored in rects_ still hold in the next frame, when Click aims
  // at them.
  void Frame(const DebugOptions& options, ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1 / 60.0f;
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 400));
    ImGui::Begin("Options");
    DebugOverlay::BuildWidgets(options, [this](const std::string& n, float x0, float y0, float x1, float y1) {
      rects_[n] = {x0, y0, x1, y1};
    });
    ImGui::End();
    ImGui::Render();
  }
  // Presses and releases at a point of the named widget (fx: 0 left edge … 1 right edge).
  void Click(const DebugOptions& options, const std::string& name, float fx = 0.5f) {
    const auto r = rects_.at(name);
    const ImVec2 p(r[0] + (r[2] - r[0]) * fx, (r[1] + r[3]) * 0.5f);
    Frame(options, p, false);
    Frame(options, p, true);
    Frame(options, p, false);
  }

 private:
  ImGuiContext* ctx_;
  std::map<std::string, std::array<float, 4>> rects_;
};

TEST(DebugOverlay, WidgetsEditPropertiesAndRunActions) {
  bool godMode = false;
  int level = 3;
  float speed = 1;
  std::string name = "Player";
  int quality = 1;
  int wins = 0;
  DebugOptions opts("Cheats");
  opts.AddBool("God mode", [&] { return godMode; }, [&](bool v) { godMode = v; })
      .AddInt("Level", [&] { return level; }, [&](int v) { level = v; }, 1, 10)
      .AddFloat("Speed", [&] { return speed; }, [&](float v) { speed = v; })
      .AddText("Name", [&] { return name; }, [&](const std::string& v) { name = v; })
      .AddEnum("Quality", {"Low", "Medium", "High"}, [&] { return quality; }, [&](int v) { quality = v; })
      .AddAction("Win level", [&] { ++wins; });
  ASSERT_EQ(opts.Entries().size(), 6u);

  ImGuiHarness h;
  // Keeps the mouse outside the window: this frame only collects the rectangles.
  h.Frame(opts, ImVec2(-100, -100), false);
  h.Click(opts, "Win level");
  EXPECT_EQ(wins, 1);
  h.Click(opts, "God mode", 0.02f);  // the check box sits at the left of its label
  EXPECT_TRUE(godMode);
  // 0.6 of the way from 1 to 10 is a little over 6, but the exact value depends on the drawn
  // width, so only a range is checked.
  h.Click(opts, "Level", 0.6f);  // on the slider's right side: towards 10
  EXPECT_GT(level, 5);
  EXPECT_LE(level, 10);
  EXPECT_EQ(speed, 1.0f);  // untouched fields are not written back
  EXPECT_EQ(name, "Player");
  EXPECT_EQ(quality, 1);
}

TEST(DebugOverlay, DrawsOverTheFrameOnTheOffscreenDriver) {
  // Declared before rt, so the GL context outlives the runtime and the overlay in it.
  GlWindow gl(540, 960);
  if (!gl.Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver");
  Runtime rt;
  DebugOverlay& overlay = rt.Emplace<DebugOverlay>(rt);
  auto opts = std::make_shared<DebugOptions>("Cheats");
  bool on = false;
  opts->AddBool("God mode", [&] { return on; }, [&](bool v) { on = v; }).AddAction("Win level", [] {});
  overlay.Register(opts);
  ASSERT_TRUE(overlay.AttachToCurrentContext());
  rt.AddHook(Phase::Render, [] {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  auto cornerIsWhite = [&] {
    unsigned char p[4];
    // GL counts rows from the bottom, so 960 - 40 is a row 40 pixels below the top.
    glReadPixels(40, 960 - 40, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);  // inside the window's top-left
    return p[0] > 250 && p[1] > 250 && p[2] > 250;
  };
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(cornerIsWhite());  // hidden until F1
  overlay.SetVisible(true);
  rt.Frame(1 / 60.0f);
  // A second frame, since ImGui may keep a new window hidden for one frame while it measures the
  // contents.
  rt.Frame(1 / 60.0f);
  EXPECT_FALSE(cornerIsWhite());
  opts->SetOpen(false);  // a closed window is not drawn, even with the overlay up
  rt.Frame(1 / 60.0f);
  EXPECT_TRUE(cornerIsWhite());
  overlay.Detach();
}
