#pragma once
// Set-up shared by the rendered tests, beside the picture checks of ImageCheck.hpp.
//
// RenderedGameTest: the whole game booted headless (GameUiTest) with a hidden engine window on SDL's
// offscreen driver, its renderer and the UI, so a test plays through taps and reads back what was
// drawn. One GL context (GlWindow) keeps SDL's video up across the runtimes a test boots; it is made
// before the first boot and closed after the last.
//
//   class ShopScreenshot : public RenderedGameTest {};
//   TEST_F(ShopScreenshot, ...) { BootLit(0); if (HasFatalFailure()) return; auto f = Shot("menu"); ... }
//
// OpenRenderedWindow / LightTheRoof / AddRoofAndCamera: the same for a scene built in code (an
// enemy line-up on a bare roof).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"  // before the fixture: its buttons hold handles of graphics
#include "tests/engine/ui/GlWindow.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {

// Writes `f` as build/shots/<name>.png, where the rendered tests leave their pictures to look at.
inline void SaveShot(const engine::PixelImage& f, const std::string& name) {
  const std::string dirPath = std::string(COLDSNAP_BUILD_DIR) + "/shots";
  std::filesystem::create_directories(dirPath);
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(engine::EncodePng(f, png)) << name;
  std::FILE* file = std::fopen((dirPath + "/" + name + ".png").c_str(), "wb");
  ASSERT_NE(file, nullptr) << dirPath << "/" << name << ".png";
  std::fwrite(png.data(), 1, png.size(), file);
  std::fclose(file);
}

// Channels of a pixel read back as 0xRRGGBBAA.
inline int R(std::uint32_t c) { return static_cast<int>(c >> 24); }
inline int G(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xff); }
inline int B(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xff); }

class RenderedGameTest : public GameUiTest {
 protected:
  void SetUp() override {
    gl = std::make_unique<GlWindow>(16, 16);
    if (!gl->Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver");
    beforeStart = [](engine::Runtime& rt) {
      engine::WindowOptions o;
      o.hidden = true;
      o.vsync = false;
      o.resizable = false;
      if (rt.Emplace<engine::Window>().Create(o)) rt.Emplace<engine::Renderer>(rt);
    };
  }
  void TearDown() override {
    GameUiTest::TearDown();
    gl.reset();
  }
  // Boots at `level` with the window; a fatal failure when the window could not open.
  void BootLit(int level) {
    Boot(level);
    auto* renderer = runtime->Find<engine::Renderer>();
    ASSERT_TRUE(renderer && renderer->HasContext()) << "the engine window could not open";
  }
  // One more frame, then the frame read back and saved as build/shots/<name>.png.
  engine::PixelImage Shot(const std::string& name) {
    runtime->Frame(kFrame);
    engine::PixelImage f;
    EXPECT_TRUE(engine::ReadFramebuffer(f)) << name;
    SaveShot(f, name);
    return f;
  }

  std::unique_ptr<GlWindow> gl;
};

// A hidden engine window of w×h with its renderer, in a runtime that builds its scene in code. False
// where no window can open (the caller then asks COLDSNAP_NEED_GL).
inline bool OpenRenderedWindow(engine::Runtime& rt, int w, int h) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions o;
  o.hidden = true;
  o.width = w;
  o.height = h;
  if (!rt.Emplace<engine::Window>().Create(o)) return false;
  rt.Emplace<engine::Renderer>(rt);
  return true;
}

// The daylight of the rooftops: the sun, sky and ground ambient, linear fog and the sky gradient.
inline void LightTheRoof(engine::Runtime& rt) {
  auto& rs = rt.Emplace<engine::RenderSettings>();
  rs.sunDirection = {0.45f, -0.75f, 0.55f};
  rs.sunColor = engine::Color(1.0f, 0.97f, 0.9f);
  rs.sunIntensity = 0.55f;
  rs.ambientSky = engine::Color(0.6f, 0.64f, 0.72f);
  rs.ambientGround = engine::Color(0.45f, 0.43f, 0.42f);
  rs.fogMode = engine::FogMode::Linear;
  rs.fogColor = engine::Color::FromHex(0xD3E6F2);
  rs.fogStartDistance = 30;
  rs.fogEndDistance = 160;
  rs.skybox = engine::RenderSettings::MakeSkyMaterial(engine::Color::FromHex(0x3F8FD8), engine::Color::FromHex(0xD6EAF6),
                                                      engine::Color::FromHex(0xC9DAE6));
}

// The main camera at `position` looking along `euler`, over a 60 m square of light concrete.
inline engine::Camera& AddRoofAndCamera(engine::Scene& scene, engine::Vec3 position, engine::Vec3 euler, float fov) {
  auto& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.GetTransform().SetPosition(position);
  cam.GetTransform().SetEulerAngles(euler);
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.SetFieldOfView(fov);
  auto& roof = scene.CreateObject("RoofSurface");
  roof.GetTransform().SetLocalScale({6, 1, 6});
  auto roofMat = std::make_shared<engine::Material>("Roof", engine::Shader::Lit);
  roofMat->SetMainColor(engine::Color::FromHex(0xC9C4BA));
  roof.AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(), roofMat);
  return camera;
}

}  // namespace coldsnap::test
