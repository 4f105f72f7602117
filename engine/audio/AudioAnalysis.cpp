/*
 * Turns interleaved stereo samples into level figures and a picture, keeping nothing between
 * calls. The loudness and silence measures clamp their frame range alike and read both channels
 * directly. The spectrogram averages the channels to mono, then for each column transforms a
 * windowed block and colours each row by the strongest bin of its band.
 */
#include "engine/audio/AudioAnalysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

namespace engine {
namespace {

// The floor keeps log10 away from zero: digital silence reads -200 dB, the level of 1e-10 itself.
double Db(double linear) { return linear > 1e-10 ? 20 * std::log10(linear) : -200; }

// In-place radix-2 transform, unscaled. The size must be a power of two, because each pass joins
// two halves into a block twice as long.
void Fft(std::vector<std::complex<float>>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order, with j as i mirrored: for 8 values, 1 swaps with 4 and 3
  // with 6. Testing i < j swaps each pair once instead of undoing it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const float ang = -2.0f * 3.14159265f / static_cast<float>(len);
    const std::complex<float> w(std::cos(ang), std::sin(ang));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<float> wn(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}

// Black, blue, magenta, orange, yellow, white.
void Colour(float t, std::uint8_t* px) {
  static constexpr float stops[6][3] = {{0, 0, 0}, {20, 20, 120}, {150, 30, 150}, {240, 110, 40}, {250, 220, 60}, {255, 255, 255}};
  t = std::clamp(t, 0.0f, 1.0f) * 5;
  // Capping at 4 keeps stops[i + 1] in range when t was 1. An input of 0.5 scales to 2.5, halfway
  // from stop 2 to stop 3: (195, 70, 95).
  const int i = std::min(4, static_cast<int>(t));
  const float f = t - static_cast<float>(i);
  for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f);
  px[3] = 255;
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& s, std::size_t first, std::size_t count) {
  Loudness out;
  const std::size_t frames = s.size() / 2;
  first = std::min(first, frames);
  // Comparing with the frames left avoids computing first + count, which could wrap for the
  // default count.
  const std::size_t last = count > frames - first ? frames : first + count;
  if (last <= first) return out;
  double sum = 0, peak = 0;
  for (std::size_t i = 2 * first; i < 2 * last; ++i) {
    const double x = s[i];
    sum += x * x;
    peak = std::max(peak, std::fabs(x));
    out.clipped += std::fabs(x) >= 1.0;
  }
  out.rmsDb = Db(std::sqrt(sum / static_cast<double>(2 * (last - first))));
  out.peakDb = Db(peak);
  return out;
}

double SilenceShare(const std::vector<float>& s, int rate, double window, double thresholdDb, std::size_t first,
                    std::size_t count) {
  const std::size_t frames = s.size() / 2;
  first = std::min(first, frames);
  const std::size_t last = count > frames - first ? frames : first + count;
  // At least one frame, or the loop below would never advance.
  const auto w = std::max<std::size_t>(1, static_cast<std::size_t>(window * rate));
  const double threshold = std::pow(10.0, thresholdDb / 20);
  std::size_t windows = 0, silent = 0;
  // Whole windows only: a shorter tail is not counted, and a range below one window yields 0.
  for (std::size_t at = first; at + w <= last; at += w) {
    float peak = 0;
    for (std::size_t i = 2 * at; i < 2 * (at + w); ++i) peak = std::max(peak, std::fabs(s[i]));
    ++windows;
    silent += peak < threshold;
  }
  return windows ? static_cast<double>(silent) / static_cast<double>(windows) : 0.0;
}

PixelImage Spectrogram(const std::vector<float>& s, int rate, double from, double seconds, int width, int height) {
  PixelImage img;
  img.width = std::max(1, width);
  img.height = std::max(1, height);
  img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
  constexpr std::size_t kSize = 4096;
  std::vector<float> window(kSize);
  for (std::size_t i = 0; i < kSize; ++i) window[i] = 0.5f - 0.5f * std::cos(2 * 3.14159265f * static_cast<float>(i) / (kSize - 1));
  const std::size_t frames = s.size() / 2;
  std::vector<std::complex<float>> buf(kSize);
  const double lo = std::log(40.0), hi = std::log(16000.0);
  for (int x = 0; x < img.width; ++x) {
    const double centre = (from + seconds * (x + 0.5) / img.width) * rate;
    const auto start = static_cast<long long>(centre) - static_cast<long long>(kSize / 2);
    for (std::size_t i = 0; i < kSize; ++i) {
      const long long f = start + static_cast<long long>(i);
      const float mono = f >= 0 && static_cast<std::size_t>(f) < frames
                             ? 0.5f * (s[2 * static_cast<std::size_t>(f)] + s[2 * static_cast<std::size_t>(f) + 1])
                             : 0.0f;
      buf[i] = mono * window[i];
    }
    Fft(buf);
    for (int y = 0; y < img.height; ++y) {
      // Each row takes the strongest bin of its band (the top rows are narrow, the bottom ones wide).
      const double f0 = std::exp(lo + (hi - lo) * (img.height - 1 - y) / img.height);
      const double f1 = std::exp(lo + (hi - lo) * (img.height - y) / img.height);
      // A band narrower than one bin still reads one. At 44100 Hz a bin spans about 10.8 Hz, so 40
      // Hz falls in bin 3.
      const auto b0 = static_cast<std::size_t>(f0 * kSize / rate), b1 = std::max(b0 + 1, static_cast<std::size_t>(f1 * kSize / rate));
      float mag = 0;
      for (std::size_t b = b0; b < b1 && b < kSize / 2; ++b) mag = std::max(mag, std::abs(buf[b]));
      // A full-scale sine peaks at half the block size, and the Hann window's mean of 0.5 halves
      // that again, hence kSize / 4.
      const double db = Db(mag / (kSize / 4.0));  // a full-scale sine reads about 0 dB
      Colour(static_cast<float>((db + 90) / 90), &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]);
    }
  }
  return img;
}

}  // namespace engine
