// Renders a sample canvas on SDL's offscreen driver and writes build/ui_canvas.png, then checks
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
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Text.hpp"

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

Text& Label(RectTransform& parent, const char* text, float size, Color color, float outline) {
  Text& t = UiBuilder::CreateText(parent, "Label", text, size, color);
  t.SetOutline(outline, Color::FromHex(0x0d2b52));
  t.SetShadow({0, -outline * 0.8f}, Color::FromHex(0x0d2b52, 0.8f));
  return t;
}

Text& Icon(RectTransform& parent, const char* glyph, float size, Color color) {
  Text& t = UiBuilder::CreateText(parent, "Icon", glyph, size, color);
  t.SetFont(FontLibrary::Icons());
  t.SetOutline(size * 0.08f, Color::FromHex(0x0d2b52));
  return t;
}

// A sample screen in the game's look: sky, a coin counter, a level-complete panel with stars, a
// progress bar, a radial cooldown, a big button and a disabled one.
struct SampleScreen {
  Image* continueButton;
  Image* fill;
  explicit SampleScreen(Canvas& canvas) {
    RectTransform& root = canvas.Rect();
    Image& sky = UiBuilder::CreateImage(root, "Sky", Sprite::Rect().WithGradient(Color::FromHex(0x3aa0f0), Color::FromHex(0xbfe7ff)));
    sky.Rect().Stretch();

    Image& pill = UiBuilder::CreateImage(root, "Gold", Sprite::RoundedRect(50).WithOutline(8, Color::FromHex(0x0d2b52)),
                                         Color(0.05f, 0.17f, 0.32f, 0.55f));
    pill.Rect().Place({1, 1}, {340, 100}, {-40, -50}, {1, 1});
    RectTransform& coin = UiBuilder::CreateRect(pill.Rect(), "Coin");
    coin.Place({0, 0.5f}, {90, 90}, {55, 0});
    Icon(coin, "\xEF\x94\x9E", 62, Color::FromHex(0xffd23f));  // coins
    Text& gold = Label(pill.Rect(), "1,250", 64, Color::White(), 6);
    gold.Rect().SetSizeDelta({-100, 0});
    gold.Rect().SetAnchoredPosition({50, 0});

    Text& level = Label(root, "LEVEL 12", 120, Color::White(), 12);
    level.Rect().Place({0.5f, 1}, {900, 160}, {0, -260});

    Image& panel = UiBuilder::CreateImage(root, "Panel",
                                          Sprite::RoundedRect(70).WithOutline(14, Color::FromHex(0x0d2b52)).WithGradient(Color::White(), Color::FromHex(0xd6ecff)).WithShadow({0, -24}, 16, Color(0.05f, 0.17f, 0.32f, 0.35f)));
    panel.Rect().Place({0.5f, 0.5f}, {920, 1000}, {0, -60});
    Image& ribbon = UiBuilder::CreateImage(panel.Rect(), "Ribbon",
                                           Sprite::RoundedRect(40).WithOutline(10, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0xff7a59), Color::FromHex(0xe0453a)).WithShadow({0, -12}, 6, Color(0.05f, 0.17f, 0.32f, 0.4f)));
    ribbon.Rect().Place({0.5f, 1}, {700, 150}, {0, 0});
    Label(ribbon.Rect(), "FROZEN!", 100, Color::White(), 10);

    RectTransform& stars = UiBuilder::CreateRect(panel.Rect(), "Stars");
    stars.Place({0.5f, 1}, {600, 180}, {0, -220});
    auto& row = stars.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(20);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
      RectTransform& s = UiBuilder::CreateRect(stars, "Star");
      s.SetSizeDelta({i == 1 ? 180.0f : 140.0f, 180});
      Icon(s, "\xEF\x80\x85", i == 1 ? 160.0f : 120.0f, i < 2 ? Color::FromHex(0xffd23f) : Color::FromHex(0xb8c6d6));
    }

    Image& track = UiBuilder::CreateImage(panel.Rect(), "Track", Sprite::RoundedRect(30).WithOutline(8, Color::FromHex(0x0d2b52)),
                                          Color::FromHex(0x9fb4c8));
    track.Rect().Place({0.5f, 0.5f}, {700, 60}, {0, 30});
    fill = &UiBuilder::CreateImage(track.Rect(), "Fill", Sprite::RoundedRect(30).WithOutline(8, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0x8ff0ff), Color::FromHex(0x25b6e6)));
    fill->Rect().Stretch();
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    Label(track.Rect(), "65%", 48, Color::White(), 6);

    Image& dial = UiBuilder::CreateImage(panel.Rect(), "Cooldown", Sprite::Circle().WithOutline(8, Color::FromHex(0x0d2b52)), Color::FromHex(0x9fb4c8));
    dial.Rect().Place({0.5f, 0.5f}, {150, 150}, {0, -130});
    Image& arc = UiBuilder::CreateImage(dial.Rect(), "Arc", Sprite::Circle(), Color::FromHex(0x25b6e6));
    arc.Rect().Stretch(14);
    arc.SetFillMethod(Image::FillMethod::Radial360);
    arc.SetFillOrigin(Image::FillOrigin::Top);
    arc.SetFillAmount(0.7f);
    Image& hub = UiBuilder::CreateImage(dial.Rect(), "Hub", Sprite::Circle(), Color::FromHex(0x3a6fa8));
    hub.Rect().Stretch(30);
    Icon(dial.Rect(), "\xEF\x8B\x9C", 80, Color::White());  // snowflake

    Button& cont = UiBuilder::CreateButton(panel.Rect(), "Continue",
                                           Sprite::RoundedRect(55).WithOutline(12, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0x7ee06a), Color::FromHex(0x2f9e3a)).WithShadow({0, -14}, 4, Color(0.05f, 0.17f, 0.32f, 0.5f)));
    cont.Rect().Place({0.5f, 0}, {560, 170}, {110, 120});
    Label(cont.Rect(), "CONTINUE", 84, Color::White(), 9);
    continueButton = cont.GetGameObject().GetComponent<Image>();

    Button& locked = UiBuilder::CreateButton(panel.Rect(), "Locked",
                                             Sprite::RoundedRect(55).WithOutline(12, Color::FromHex(0x0d2b52)).WithGradient(Color::FromHex(0xffd66b), Color::FromHex(0xf29c1f)).WithShadow({0, -14}, 4, Color(0.05f, 0.17f, 0.32f, 0.5f)));
    locked.Rect().Place({0.5f, 0}, {220, 170}, {-300, 120});
    locked.SetInteractable(false);
    Icon(locked.Rect(), "\xEF\x80\xA3", 64, Color::White());  // lock

    Button& gear = UiBuilder::CreateButton(root, "Settings", Sprite::Circle().WithOutline(10, Color::FromHex(0x0d2b52)).WithShadow({0, -10}, 4, Color(0.05f, 0.17f, 0.32f, 0.4f)), Color::FromHex(0x5a7da8));
    gear.Rect().Place({0, 1}, {130, 130}, {40, -35}, {0, 1});
    Icon(gear.Rect(), "\xEF\x80\x93", 76, Color::White());  // gear
  }
};

}  // namespace

TEST(UiRender, SampleCanvasOnTheOffscreenDriver) {
  const int w = 540, h = 960;
  GlWindow gl(w, h);
  if (!gl.Ok()) GTEST_SKIP() << "no GL context on the offscreen driver: " << SDL_GetError();
  UiWorld world;
  SampleScreen screen(world.canvas);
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
  // Shapes share batches; only switches between the text and icon atlases split them.
  EXPECT_LE(world.ui.LastDrawCalls(), 24);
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
}
