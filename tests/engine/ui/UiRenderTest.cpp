// Renders the showcase canvas on SDL's offscreen driver and writes build/ui_canvas.png, then checks
// colours where the panel, button, fill bar and text should be.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

#include "GlWindow.hpp"
#include "UiFixture.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "engine/ui/UiShowcase.hpp"
#include "tests/support/ImageCheck.hpp"

using namespace engine;

namespace {

void WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  auto sink = [](void* ctx, void* data, int size) { std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(ctx)); };
  // GL rows run bottom-up; write from the last row with a negative stride.
  stbi_write_png_to_func(sink, f, w, h, 4, rgba.data() + static_cast<std::size_t>(w) * 4 * (h - 1), -w * 4);
  std::fclose(f);
}

// A raw image of a 2×2 texture on the canvas (x 440..640, y 50..250), as a render texture would be
// shown; the caller deletes the texture.
template <class World>
GLuint AddTexturePreview(World& world, const unsigned char (&texels)[16], GLint filter) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  RectTransform& previewRect = UiBuilder::CreateRect(world.canvas.Rect(), "Preview");
  previewRect.Place({0.5f, 0}, {200, 200}, {0, 150});
  previewRect.GetGameObject().AddComponent<RawImage>().SetTexture(tex, {2, 2});
  return tex;
}

// Stripes under the UI, so a part drawn twice, missed or drawn unblended where it should blend
// shows; or black, as the 3D renderer leaves the screen under a cover. Blending is left off.
void ClearUnderTheUi(int w, int h, bool black) {
  glDisable(GL_BLEND);
  glViewport(0, 0, w, h);
  glEnable(GL_SCISSOR_TEST);
  for (int x = 0; x < w; x += 24) {
    glScissor(x, 0, 12, h);
    if (black) glClearColor(0, 0, 0, 1);
    else glClearColor(x % 48 ? 0.9f : 0.1f, 0.5f, x % 72 ? 0.2f : 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

TEST(UiRender, SampleCanvasOnTheOffscreenDriver) {
  const int w = 540, h = 960;
  GlWindow gl(w, h);
  if (!gl.Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver: " << SDL_GetError());
  UiWorld world;
  UiShowcase::Build(world.canvas, true);
  // A raw image showing a 2×2 texture (rows bottom first: red, green / blue, yellow), as a render
  // texture would be shown.
  const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  const GLuint tex = AddTexturePreview(world, texels, GL_NEAREST);
  const int clear = world.rt.AddHook(Phase::Render, [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  // Hover the continue button (centre: canvas (650, 520), pixels (325, 260)) so it shows its
  // highlighted tint, as under a desktop mouse.
  world.pointer.MoveTo({325, 260});
  world.Frame();
  world.Frame();
  world.rt.RemoveHook(clear);
  // Shapes share batches; switches between the text and icon atlases split them, and so does the
  // flat inside of each large shape (UiDrawList).
  EXPECT_LE(world.ui.LastDrawCalls(), 40);
  std::printf("UI draw calls: %d, GL_RENDERER: %s\n", world.ui.LastDrawCalls(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  WritePng(std::string(COLDSNAP_BUILD_DIR) + "/ui_canvas.png", w, h, px);
  auto at = [&](int x, int y) {
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
  };
  // Sample points in canvas units, halved to pixels.
  auto atCanvas = [&](float x, float y) { return at(static_cast<int>(x * 0.5f), static_cast<int>(y * 0.5f)); };
  const Color sky = atCanvas(40, 1000), panel = atCanvas(200, 700), button = atCanvas(850, 520);
  EXPECT_GT(sky.b, sky.r + 0.2f) << "sky is blue";
  EXPECT_GT(panel.r + panel.g + panel.b, 2.6f) << "panel is near white";
  EXPECT_GT(button.g, button.r + 0.2f) << "continue button is green";
  EXPECT_EQ(world.canvas.GetGameObject().GetComponentInChildren<Button>()->CurrentState(), Button::SelectionState::Highlighted);
  // The fill bar: filled (cyan) on the left, the grey-blue track on the right.
  const Color filled = atCanvas(300, 940), empty = atCanvas(800, 940);
  EXPECT_GT(filled.b, filled.r + 0.3f);
  EXPECT_NEAR(empty.r, 0x9f / 255.0f, 0.08f);
  // Outlined text: white letters edged in dark blue somewhere across the title's middle row.
  bool white = false, dark = false;
  for (int x = 300; x < 780; x += 2) {
    const Color c = atCanvas(static_cast<float>(x), 1920 - 260 - 5);
    white = white || (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f);
    dark = dark || (c.r < 0.15f && c.b < 0.4f);
  }
  EXPECT_TRUE(white && dark);
  // The raw image keeps the texture's orientation: its bottom row at the bottom.
  EXPECT_EQ(atCanvas(480, 90), Color(1, 0, 0));
  EXPECT_EQ(atCanvas(600, 90), Color(0, 1, 0));
  EXPECT_EQ(atCanvas(480, 210), Color(0, 0, 1));
  EXPECT_EQ(atCanvas(600, 210), Color(1, 1, 0));
  glDeleteTextures(1, &tex);
}

// What the renderer makes of a mesh (UiDrawList: large shapes cut into a rim and a flat inside, a
// dim over an opaque cover on a black screen folded into the colours under it) must not change the
// picture: the showcase (full-screen sky, panels with outlines and shadows, gradients, bars,
// buttons, text, a texture) under a full-screen dim and a card is drawn as it is and as the
// renderer makes it, and compared pixel by pixel: over stripes (the dim draws), and over black (it
// is folded).
TEST(UiRender, CuttingShapesAndFoldingDimsKeepsThePicture) {
  const int w = 540, h = 960;
  GlWindow gl(w, h);
  if (!gl.Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver: " << SDL_GetError());
  UiWorld world;
  UiShowcase::Build(world.canvas, true);
  const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  const GLuint tex = AddTexturePreview(world, texels, GL_NEAREST);
  Image& veil = UiBuilder::CreateImage(world.canvas.Rect(), "Veil");  // a translucent full-screen dim
  veil.Rect().Stretch();
  veil.SetColor(Color(0, 0, 0, 0.6f));
  Image& card = UiBuilder::CreateImage(world.canvas.Rect(), "Card", Sprite::RoundedRect(48).WithOutline(10, Color(1, 1, 1, 1)).WithShadow({0, -12}));
  card.Rect().Place({0.5f, 0.5f}, {700, 500}, {0, 100});
  card.SetColor(Color(0.15f, 0.24f, 0.51f, 1));
  world.Frame();
  UiMesh mesh;
  world.ui.BuildMesh(mesh);
  const auto cover = mesh.LastCover({w, h});
  ASSERT_TRUE(cover.has_value()) << "the sky covers the screen";
  auto renderer = UiRenderer::Create();
  ASSERT_TRUE(renderer);
  auto draw = [&](bool made, bool black) {
    // The sky's soft rim lets the stripes through along the edges.
    ClearUnderTheUi(w, h, black);
    renderer->SetDrawListOptions(UiDrawListOptions{made, 4096, made, made});
    renderer->Draw(mesh, {w, h}, {w, h}, *cover, black);
    const int calls = renderer->LastDrawCalls();
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return std::pair{px, calls};
  };
  int cutCalls = 0;
  for (const bool black : {false, true}) {
    const auto [whole, wholeCalls] = draw(false, black);
    const auto [made, madeCalls] = draw(true, black);
    if (!black) {
      EXPECT_GT(madeCalls, wholeCalls) << "the large shapes were cut";
      cutCalls = madeCalls;
    } else {
      EXPECT_LT(madeCalls, cutCalls) << "the dim was folded";
    }
    // Folded, the dim darkens the screen's outermost pixels as fully as the rest; drawn, its own
    // smoothing along the screen's edges left them lighter. Only those two pixels' frame may differ.
    int worst = 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      const int x = static_cast<int>(i / 3) % w, y = static_cast<int>(i / 3) / w;
      if (black && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2)) continue;
      const int d = std::abs(int(whole[i]) - int(made[i]));
      worst = std::max(worst, d);
      differ += d > 0;
    }
    EXPECT_LE(worst, black ? 2 : 1) << (black ? "over black (each blend rounds): " : "over stripes: ") << differ << " channel values differ";
  }
  glDeleteTextures(1, &tex);
}

// The start-up program, which draws every kind of quad and blends every run, gives the picture
// the specialised programs give after the warm-up: the showcase (shapes, outlines, shadows, radial
// and bar fills, glyphs, a texture) over stripes, compared pixel by pixel.
TEST(UiRender, TheStartUpProgramDrawsWhatTheSpecialisedOnesDraw) {
  const int w = 540, h = 960;
  GlWindow gl(w, h);
  if (!gl.Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver: " << SDL_GetError());
  UiWorld world;
  UiShowcase::Build(world.canvas, true);
  const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 128};
  const GLuint tex = AddTexturePreview(world, texels, GL_LINEAR);
  world.Frame();
  UiMesh mesh;
  world.ui.BuildMesh(mesh);
  auto renderer = UiRenderer::Create(true);
  ASSERT_TRUE(renderer);
  auto draw = [&] {
    ClearUnderTheUi(w, h, false);
    renderer->Draw(mesh, {w, h}, {w, h});
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  EXPECT_TRUE(renderer->DrawsWithOneProgram());
  const auto first = draw();
  renderer->WarmUp();
  EXPECT_FALSE(renderer->DrawsWithOneProgram());
  const auto later = draw();
  int worst = 0;
  std::size_t differ = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const int d = std::abs(int(first[i]) - int(later[i]));
    worst = std::max(worst, d);
    differ += d > 0;
  }
  EXPECT_LE(worst, 1) << differ << " channel values differ";
  glDeleteTextures(1, &tex);
}

// Warming up prepares every program in every state without a pixel changing, and drawing after it
// still works (the warm-up's buffer did not stand in for the mesh's).
TEST(UiRender, WarmingUpChangesNoPixel) {
  const int w = 64, h = 64;
  GlWindow gl(w, h);
  if (!gl.Ok()) COLDSNAP_NEED_GL("no GL context on the offscreen driver: " << SDL_GetError());
  auto renderer = UiRenderer::Create();
  ASSERT_TRUE(renderer);
  UiMesh mesh;
  UiVertex c[4];
  const Vec2 pts[4] = {{8, 8}, {8, 24}, {24, 24}, {24, 8}};
  for (int i = 0; i < 4; ++i)
    c[i] = UiVertex{pts[i], Vec2(0), pts[i] - Vec2(16), Vec4(8, 8, 0, 0), Vec4(1, 0, 0, 1), Vec4(0), Vec4(1, 0, 1, 0),
                    static_cast<float>(UiDrawMode::Shape)};
  mesh.AddQuad(c);
  mesh.version = 42;  // as UiGeometry would stamp it
  auto read = [&] {
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->Draw(mesh, {w, h}, {w, h});
  const auto drawn = read();
  glClear(GL_COLOR_BUFFER_BIT);
  const auto cleared = read();
  renderer->WarmUp();
  EXPECT_EQ(read(), cleared);
  renderer->Draw(mesh, {w, h}, {w, h});  // the same mesh version: its upload must be made again
  EXPECT_EQ(read(), drawn);
}
