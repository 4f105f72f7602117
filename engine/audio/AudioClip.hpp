#pragma once
// A sound as mono PCM samples in [-1, 1] at a sample rate (Hz). Clips are immutable once built and
// shared between sources (std::shared_ptr<const AudioClip>).
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  std::size_t SampleCount() const { return samples_.size(); }
  float Length() const;  // seconds
  float Peak() const;    // largest absolute sample

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace engine
