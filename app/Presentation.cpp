#include "app/Presentation.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/debug/DebugOverlay.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/WindowInput.hpp"
#include "engine/platform/AppHost.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/ProcessClock.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiShowcase.hpp"
#include "engine/ui/UiSystem.hpp"

bool Presentation::Open(engine::Runtime& runtime, const engine::AppOptions& options, engine::AppHost& host) {
  if (!options.statsFile.empty()) {
    std::string error;
    if (!host.OpenStatsCsv(options.statsFile, error)) {
      engine::Log::Errorf("coldsnap: --stats: {}", error);
      return false;
    }
  }
  if (options.headless) {
    if (!options.screenshotFile.empty()) {
      engine::Log::Error("coldsnap: --screenshot needs a window (drop --headless; SDL_VIDEODRIVER=offscreen needs no display)");
      return false;
    }
    runtime.SetDrawn(false);
    auto& renderer = runtime.Emplace<engine::Renderer>(runtime);
    renderer.SetHeadlessScreenSize(options.windowWidth, options.windowHeight);
    if (!runtime.Find<engine::Input>()) runtime.Emplace<engine::Input>(runtime);
    runtime.Emplace<engine::UiSystem>(runtime);
    if (options.audioCaptureFile.empty()) {
      engine::AudioSystem::Install(runtime, engine::AudioOutput::Null);
    } else {
      engine::AudioSystem::Install(runtime, engine::AudioOutput::Capture).SetCaptureFile(options.audioCaptureFile);
    }
    return true;
  }

  auto& window = runtime.Emplace<engine::Window>();
  // While the GL driver loads (Prepare), the glyphs rasterised in earlier runs come from the data
  // directory; new ones are written back every couple of seconds (a cache: a lost or damaged file
  // only costs the rasterising again).
  window.Prepare();
  if (const auto* app = runtime.Find<engine::Application>()) engine::FontLibrary::UseGlyphCache(app->DataDir() + "/glyphs");
  engine::WindowOptions wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  if (!window.Create(wo)) {
    engine::Log::Error("coldsnap: no window could be opened; run with --headless, or set SDL_VIDEODRIVER=offscreen");
    return false;
  }
  engine::Log::Infof("coldsnap: window {}x{}, GL renderer {}", window.DrawableWidth(), window.DrawableHeight(),
                     window.RendererName());
  // The splash sky's colour at once, before the services, the game and any shader are ready; the
  // splash itself follows in the first frame.
  window.PresentColor(engine::Color::FromHex(0xabdcff));
  engine::Log::Noticef("coldsnap: first picture presented {:.0f} ms after the process started", engine::MsSinceProcessStart());
  runtime.Emplace<engine::Renderer>(runtime);
  // The splash's first frame builds one UI program; the rest come on the frame after it (WarmUp).
  runtime.Emplace<engine::UiSystem>(runtime).StartWithOneProgram();
  auto& overlay = runtime.Emplace<engine::DebugOverlay>(runtime);
  if (!overlay.AttachToCurrentContext()) engine::Log::Warning("coldsnap: the debug overlay is unavailable");
  engine::WindowInput::Connect(runtime, window);
  // The device opens once the first frame is on screen (at the end of the second): its CPU and its
  // library loads would otherwise share the splash's first frame.
  engine::AudioSystem::Install(runtime, engine::AudioOutput::Device, 2);

  host.SetPumpEvents([&window] {
    window.PumpEvents();
    return !window.CloseRequested();
  });
  struct Shot {
    std::string file;
    double after = 0;
    bool done = false;
  };
  auto shot = std::make_shared<Shot>(Shot{options.screenshotFile, options.screenshotAfter.value_or(0.0), false});
  // Count rasterisation in the frame where the swap would hide it.
  const bool waitForGpu = window.SwapMayNotWait();
  auto& renderer = runtime.Get<engine::Renderer>();
  auto& ui = runtime.Get<engine::UiSystem>();
  host.SetCounters([&renderer, &ui] {
    const engine::RenderStats& r = renderer.LastFrameStats();
    return engine::FrameCounters{r.drawCalls, r.meshes, r.particles, ui.LastDrawCalls()};
  });
  // The 3D view's resolution follows the frame time (Renderer::SetAdaptiveScale), except for
  // screenshots, which show the picture as authored, and on a software rasteriser, where stretching
  // the smaller picture over the screen costs what its fewer pixels save and each step down it tries
  // makes a second of slower frames (measured on llvmpipe); COLDSNAP_RENDER_SCALE=0.5..1 fixes it.
  const char* scale = std::getenv("COLDSNAP_RENDER_SCALE");
  char* end = nullptr;
  const float fixed = scale && *scale ? std::strtof(scale, &end) : 0.0f;
  if (scale && *scale && std::string_view(scale) != "auto") {
    if (end && *end == '\0' && fixed >= engine::Renderer::kMinRenderScale && fixed <= 1.0f) {
      renderer.SetRenderScale(fixed);
    } else {
      engine::Log::Warningf("coldsnap: COLDSNAP_RENDER_SCALE={} is neither auto nor a number from {} to 1; using auto", scale,
                            engine::Renderer::kMinRenderScale);
      scale = nullptr;
    }
  }
  if ((!scale || !*scale || std::string_view(scale) == "auto") && options.screenshotFile.empty() && !window.SoftwareRasterizer())
    renderer.SetAdaptiveScale(true);
  host.SetFrameListener([&renderer](const engine::FrameSample& s) { renderer.ReportFrameWork(s.workMs); });
  constexpr double kGlyphBudgetMs = 3;
  host.SetPresent([&runtime, &window, &renderer, &ui, shot, waitForGpu, frames = 0, glyphsReady = false]() mutable {
    if (++frames % 120 == 0) engine::FontLibrary::SaveGlyphCaches();
    if (!shot->file.empty() && !shot->done && runtime.GetTime().UnscaledTime() + 1e-9 >= shot->after) {
      shot->done = true;
      if (engine::WriteScreenshotPng(shot->file)) {
        engine::Log::Noticef("coldsnap: screenshot written to {}", shot->file);
        runtime.RequestQuit();
      } else {
        engine::Log::Errorf("coldsnap: the screenshot {} could not be written", shot->file);
        if (auto* app = runtime.Find<engine::Application>()) app->Quit(1);
        else runtime.RequestQuit();
      }
    }
    window.Swap();
    if (waitForGpu) window.WaitForGpu();
    // The splash shows first and needs little; what the menu and the levels need is prepared on the
    // frames after it, a piece a frame: the UI's programs, the 3D programs, the common glyphs.
    if (frames == 1) engine::Log::Noticef("coldsnap: first frame presented {:.0f} ms after the process started", engine::MsSinceProcessStart());
    if (frames == 1) ui.WarmUp();
    if (frames == 2) renderer.WarmUp();
    if (frames >= 3 && !glyphsReady) glyphsReady = engine::FontLibrary::Prepare(kGlyphBudgetMs);
  });
  return true;
}

void Presentation::BuildDemo(engine::Runtime& runtime) {
  engine::DemoScene::Build(runtime);
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(runtime.ActiveScene(), "Canvas");
  engine::UiShowcase::Build(canvas, false);
}
