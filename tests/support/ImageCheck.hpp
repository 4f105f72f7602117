#pragma once
// Checks on rendered pictures, shared by every screenshot test: colours counted in regions of the
// frame, so a blank, black or one-colour frame fails instead of passing on its file size.
//
// Regions are fractions of the picture's width and height, measured from the top-left corner, so
// a check reads like "the top tenth is sky" whatever the window size.
//
// Rendered tests ask for a GL context through COLDSNAP_NEED_GL: it skips where none can be made,
// except when COLDSNAP_REQUIRE_GL is set (`./dev test` sets it), where it fails, so a broken GL
// stack turns the suite red instead of quietly green.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/Screenshot.hpp"

namespace coldsnap::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(const engine::PixelImage& img, int x, int y) {
  const std::uint32_t c = img.At(x, y);
  return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff)};
}

// A box of the picture in fractions of its size from the top-left: {0, 0, 1, 1} is all of it.
struct Region {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

using ColourTest = std::function<bool(Rgb)>;

// Share (0..1) of the region's pixels that pass `test`.
inline double ShareIn(const engine::PixelImage& img, Region r, const ColourTest& test) {
  const int x0 = static_cast<int>(r.x0 * static_cast<float>(img.width));
  const int x1 = static_cast<int>(r.x1 * static_cast<float>(img.width));
  const int y0 = static_cast<int>(r.y0 * static_cast<float>(img.height));
  const int y1 = static_cast<int>(r.y1 * static_cast<float>(img.height));
  long n = 0, hits = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) hits += test(PixelAt(img, x, y)) ? 1 : 0;
  return n == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(n);
}

// How many different colours the region holds, each channel rounded to steps of 16: a flat fill
// has one, a drawn scene has dozens.
inline int ColoursIn(const engine::PixelImage& img, Region r) {
  std::set<std::uint32_t> seen;
  const int x0 = static_cast<int>(r.x0 * static_cast<float>(img.width));
  const int x1 = static_cast<int>(r.x1 * static_cast<float>(img.width));
  const int y0 = static_cast<int>(r.y0 * static_cast<float>(img.height));
  const int y1 = static_cast<int>(r.y1 * static_cast<float>(img.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) seen.insert(img.At(x, y) & 0xf0f0f000u);
  return static_cast<int>(seen.size());
}

// Colour families the game's pictures are made of.
inline bool Sky(Rgb c) { return c.b >= 150 && c.b > c.r + 25; }
inline bool Cyanish(Rgb c) { return c.b >= 170 && c.g >= 150 && c.b > c.r + 40; }
inline bool Warm(Rgb c) { return c.r >= 170 && c.r > c.b + 70; }
inline bool Dark(Rgb c) { return c.r < 50 && c.g < 50 && c.b < 50; }
// The brown of the fire glove, the ladder and the water tower.
inline bool Wood(Rgb c) { return c.r >= 70 && c.r <= 210 && c.g >= 35 && c.g <= 140 && c.b < 90 && c.r > c.g + 25; }

// The PNG a test wrote, decoded; an empty picture (width 0) when it is missing or broken, which
// the checks below then report.
inline engine::PixelImage LoadShot(const std::string& path) {
  engine::PixelImage img;
  if (!engine::ReadPngFile(path, img)) img = {};
  return img;
}

// A picture that shows a drawn scene: it decodes, has the expected size when one is given, and is
// neither one flat colour nor mostly black.
inline ::testing::AssertionResult LooksRendered(const engine::PixelImage& img, int width = 0, int height = 0) {
  if (img.width == 0) return ::testing::AssertionFailure() << "the picture is missing or not a PNG";
  if (width && (img.width != width || img.height != height))
    return ::testing::AssertionFailure() << "picture is " << img.width << "x" << img.height << ", expected " << width
                                         << "x" << height;
  const int colours = ColoursIn(img, {});
  if (colours < 12) return ::testing::AssertionFailure() << "only " << colours << " colours: a blank frame";
  const double dark = ShareIn(img, {}, Dark);
  if (dark > 0.9) return ::testing::AssertionFailure() << static_cast<int>(dark * 100) << "% of the frame is black";
  return ::testing::AssertionSuccess();
}

inline bool GlRequired() {
  const char* v = std::getenv("COLDSNAP_REQUIRE_GL");
  return v && *v && std::string(v) != "0";
}

}  // namespace coldsnap::test

// Use where a rendered test finds it cannot make a GL context: skips on machines without GL, fails
// when the run asks for GL (COLDSNAP_REQUIRE_GL).
#define COLDSNAP_NEED_GL(why)                                                  \
  do {                                                                         \
    if (::coldsnap::test::GlRequired()) GTEST_FAIL() << why << " (COLDSNAP_REQUIRE_GL is set)"; \
    GTEST_SKIP() << why;                                                       \
  } while (0)
