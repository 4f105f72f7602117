#pragma once
// Measures of mixed sound (interleaved stereo floats): loudness, the share of silence and a
// spectrogram picture. For tests and the figures of a captured run.
#include <cstddef>
#include <vector>

#include "engine/render/Screenshot.hpp"

namespace engine {

struct Loudness {
  double rmsDb = -200;   // of both channels together, dBFS
  double peakDb = -200;  // dBFS
  std::size_t clipped = 0;  // samples at or beyond full scale
};

// Over stereo frames [first, first + count) (clamped to the buffer).
Loudness MeasureLoudness(const std::vector<float>& stereo, std::size_t first = 0, std::size_t count = ~std::size_t{0});
// The share (0..1) of `window`-second stretches whose peak stays below `thresholdDb`, over frames
// [first, first + count).
double SilenceShare(const std::vector<float>& stereo, int rate, double window = 0.05, double thresholdDb = -60,
                    std::size_t first = 0, std::size_t count = ~std::size_t{0});
// A spectrogram of `seconds` from `from`: time left to right, frequency bottom to top on a
// logarithmic scale from 40 Hz to 16 kHz, level as colour from -90 dBFS (black) to 0 (white).
PixelImage Spectrogram(const std::vector<float>& stereo, int rate, double from, double seconds, int width, int height);

}  // namespace engine
