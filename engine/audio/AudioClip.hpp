#pragma once
// A sound as mono PCM samples in [-1, 1] at a sample rate (Hz). Clips are immutable once built and
// shared between sources (std::shared_ptr<const AudioClip>).
//
// A deferred clip knows its length up front and renders its samples the first time they are asked
// for (once, from any thread): an output that never mixes (headless) never pays for synthesis.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  // `render` must give `sampleCount` samples; a different count is cut or padded with silence.
  static AudioClip Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                            std::function<std::vector<float>()> render);
  // A copy is always rendered; a move keeps a deferred clip deferred.
  AudioClip(const AudioClip& other);
  AudioClip& operator=(const AudioClip& other);
  AudioClip(AudioClip&&) noexcept = default;
  AudioClip& operator=(AudioClip&&) noexcept = default;
  ~AudioClip() = default;

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const;
  int SampleRate() const { return sampleRate_; }
  std::size_t SampleCount() const { return count_; }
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

  std::string name_;
  mutable std::vector<float> samples_;
  std::size_t count_;
  int sampleRate_;
  std::unique_ptr<Pending> pending_;  // null once built with samples
};

}  // namespace engine
