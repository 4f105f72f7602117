#pragma once
// Reading back the frame and writing it as PNG.
//
// Read the frame after the whole frame is drawn (the UI pass included) and before Window::Swap:
// after a swap the back buffer's content is undefined.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class RenderTexture;

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes per pixel
  // Pixel at (x, y) with y counted from the top; {0,0,0,0} outside.
  std::uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

// The default framebuffer's current content, or `source`'s, flipped to top row first. False
// without a context (or when the texture was never drawn).
bool ReadFramebuffer(PixelImage& out, RenderTexture* source = nullptr);
// PNG bytes of `image`; false if encoding fails.
bool EncodePng(const PixelImage& image, std::vector<std::uint8_t>& png);
// Decodes PNG bytes (any PNG colour type) into RGBA, top row first; false on bad data.
bool DecodePng(const std::vector<std::uint8_t>& png, PixelImage& out);
// Reads and decodes the PNG file at `path`; false when it is missing or not a PNG.
bool ReadPngFile(const std::string& path, PixelImage& out);
// Reads the frame and writes it to `path`. Logs a message naming the file and returns false when
// there is no frame to read or the file cannot be written.
bool WriteScreenshotPng(const std::string& path);

// Runs frames of 1/60 s (pumping the window's events) until `seconds` of unscaled time have passed,
// then writes the last frame to `path` before swapping. Needs a Window service with an open window
// and a Renderer; false otherwise.
bool RunAndScreenshot(Runtime& runtime, double seconds, const std::string& path);

}  // namespace engine
