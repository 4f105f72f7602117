/*
 * Turns the rendered picture into PNG data and files, and decodes PNGs back into pixels. A capture
 * runs from the GL framebuffer into a PixelImage, through the encoder into a byte vector, and then
 * to disk; loading goes the other way. Images here are tightly packed RGBA, four bytes per pixel,
 * top row first. Capturing the screen has to happen after drawing and before the buffer swap, and
 * it takes its size from the current GL viewport.
 */
#include "engine/render/Screenshot.hpp"

#include <epoxy/gl.h>

#include <cstring>
#include <cstdint>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Window.hpp"

namespace engine {

// Packs red into the highest byte and alpha into the lowest, so opaque red is 0xFF0000FF. Outside
// the image it gives 0, the same value as a fully transparent black pixel.
std::uint32_t PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// With a null source it reads the default framebuffer. The early failures leave `out` untouched;
// success leaves framebuffer 0 bound, so a caller drawing into a texture must bind it again.
bool ReadFramebuffer(PixelImage& out, RenderTexture* source) {
  if (GlContext::Generation() == 0) return false;
  int w = 0, h = 0;
  if (source) {
    if (source->TextureId() == 0 || !source->BindForDraw()) return false;
    w = source->Width();
    h = source->Height();
  } else {
    GLint vp[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_VIEWPORT, vp);
    w = vp[2];
    h = vp[3];
  }
  if (w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // With a pack alignment of 8, a row 3 pixels wide (12 bytes) would be padded to 16 and overrun
  // the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  out.width = w;
  out.height = h;
  out.rgba.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // With h = 3, output row 0 copies GL row 2.
  for (int y = 0; y < h; ++y)  // GL gives the bottom row first
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(h - 1 - y) * stride], stride);
  // The frame has no meaningful alpha; a PNG viewer should see it opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool EncodePng(const PixelImage& image, std::vector<std::uint8_t>& png) {
  png.clear();
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return false;
  // The encoder may deliver its output in several pieces, so each is appended.
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
    const auto* b = static_cast<const std::uint8_t*>(data);
    v->insert(v->end(), b, b + size);
  };
  return stbi_write_png_to_func(sink, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0 &&
         !png.empty();
}

bool DecodePng(const std::vector<std::uint8_t>& png, PixelImage& out) {
  // stb takes the length as an int, so larger input is refused before the cast.
  if (png.empty() || png.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
  if (!px) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(px);
  return true;
}

bool ReadPngFile(const std::string& path, PixelImage& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, out);
}

bool WriteScreenshotPng(const std::string& path) {
  PixelImage img;
  if (!ReadFramebuffer(img)) {
    Log::Errorf("Screenshot {}: no rendered frame to read (no window or GL context)", path);
    return false;
  }
  std::vector<std::uint8_t> png;
  if (!EncodePng(img, png)) {
    Log::Errorf("Screenshot {}: PNG encoding failed", path);
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  f.close();
  // Checked after closing, so a failed open, write or final flush all end up here.
  if (!f) {
    Log::Errorf("Screenshot {}: could not write the file", path);
    return false;
  }
  Log::Infof("Screenshot {}: {}x{} written", path, img.width, img.height);
  return true;
}

bool RunAndScreenshot(Runtime& runtime, double seconds, const std::string& path) {
  Window* w = runtime.Find<Window>();
  if (!w || !w->IsOpen()) {
    Log::Errorf("Screenshot {}: needs an open window", path);
    return false;
  }
  const float dt = 1.0f / 60.0f;
  // At least one frame, so there is something to read.
  do {
    w->PumpEvents();
    runtime.Frame(dt);
    // The small tolerance keeps rounding in the accumulated time from costing an extra frame.
    // Leaving before Swap keeps the last frame in the back buffer for the capture; a quit or close
    // request ends the run early but still yields a screenshot.
    if (runtime.GetTime().UnscaledTime() + 1e-9 >= seconds || runtime.QuitRequested() || w->CloseRequested()) break;
    w->Swap();
  } while (true);
  const bool ok = WriteScreenshotPng(path);
  w->Swap();
  return ok;
}

}  // namespace engine
