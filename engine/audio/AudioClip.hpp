#pragma once
// A sound as mono samples at a sample rate (Hz), held as signed 16-bit PCM: the device plays 16-bit
// sound, so a clip keeps no more than the output can carry, at half the memory of floats (the
// game's sounds and songs come to about 7 MB this way instead of 14). Clips are immutable once
// built and shared between sources (std::shared_ptr<const AudioClip>).
//
// Synthesis works in floats in [-1, 1]; a clip stores sample x as round(x * 32768) clamped to the
// 16-bit range and gives back pcm / 32768, so 0, ±0.5 and -1 come back exactly and +1 as 32767/32768.
//
// A deferred clip knows its length up front and renders its samples the first time they are asked
// for (once, from any thread): an output that never mixes (headless) never pays for synthesis.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr float kFromPcm = 1.0f / 32768.0f;

  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate);
  // `render` must give `sampleCount` samples; a different count is cut or padded with silence.
  static AudioClip Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                            std::function<std::vector<float>()> render);
  // A copy is always rendered; a move keeps a deferred clip deferred.
  AudioClip(const AudioClip& other);
  AudioClip& operator=(const AudioClip& other);
  AudioClip(AudioClip&&) noexcept = default;
  AudioClip& operator=(AudioClip&&) noexcept = default;
  ~AudioClip() = default;

  static std::int16_t ToPcm(float x);

  const std::string& Name() const { return name_; }
  // The stored samples (rendering a deferred clip first); what the mixer reads.
  const std::vector<std::int16_t>& Pcm() const;
  float Sample(std::size_t i) const { return static_cast<float>(Pcm()[i]) * kFromPcm; }
  // The samples as floats in [-1, 1]: a new vector each call (analysis and tests).
  std::vector<float> Samples() const;
  int SampleRate() const { return sampleRate_; }
  std::size_t SampleCount() const { return count_; }
  std::size_t Bytes() const { return count_ * sizeof(std::int16_t); }  // once rendered
  float Length() const;  // seconds
  float Peak() const;    // largest absolute sample
  bool IsRendered() const;

 private:
  struct Pending {
    std::once_flag once;
    std::function<std::vector<float>()> render;
    std::atomic<bool> done{false};
  };
  AudioClip(std::string name, std::size_t count, int sampleRate);
  static std::vector<std::int16_t> Encode(const std::vector<float>& samples, std::size_t count);

  std::string name_;
  mutable std::vector<std::int16_t> pcm_;
  std::size_t count_;
  int sampleRate_;
  std::unique_ptr<Pending> pending_;  // null once built with samples
};

}  // namespace engine
