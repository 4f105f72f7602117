#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), count_(samples_.size()),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioClip::AudioClip(std::string name, std::size_t count, int sampleRate)
    : name_(std::move(name)), count_(count), sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioClip AudioClip::Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                              std::function<std::vector<float>()> render) {
  AudioClip clip(std::move(name), sampleCount, sampleRate);
  clip.pending_ = std::make_unique<Pending>();
  clip.pending_->render = std::move(render);
  return clip;
}

AudioClip::AudioClip(const AudioClip& other)
    : name_(other.name_), samples_(other.Samples()), count_(other.count_), sampleRate_(other.sampleRate_) {}

AudioClip& AudioClip::operator=(const AudioClip& other) {
  if (this != &other) *this = AudioClip(other);
  return *this;
}

const std::vector<float>& AudioClip::Samples() const {
  if (pending_) {
    std::call_once(pending_->once, [this] {
      std::vector<float> s = pending_->render ? pending_->render() : std::vector<float>{};
      s.resize(count_, 0.0f);
      samples_ = std::move(s);
      pending_->render = nullptr;  // lets go of the recipe
      pending_->done = true;
    });
  }
  return samples_;
}

bool AudioClip::IsRendered() const { return !pending_ || pending_->done; }

float AudioClip::Length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace engine
