/*
 * Stores mono sound as 16-bit samples, either encoded at construction or rendered on first need.
 * Readers of the samples go through Pcm(), which runs a deferred render once and caches the result
 * in pcm_. The length comes from count_ and needs no render.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

std::int16_t AudioClip::ToPcm(float x) {
  if (!(x == x)) return 0;  // NaN is silence
  return static_cast<std::int16_t>(std::clamp(std::lround(x * 32768.0f), -32768L, 32767L));
}

std::vector<std::int16_t> AudioClip::Encode(const std::vector<float>& samples, std::size_t count) {
  std::vector<std::int16_t> pcm(count, 0);
  const std::size_t n = std::min(count, samples.size());
  for (std::size_t i = 0; i < n; ++i) pcm[i] = ToPcm(samples[i]);
  return pcm;
}

// count_ is read from pcm_, so pcm_ must stay declared before it. The fallback rate keeps Length
// from dividing by zero.
AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), pcm_(Encode(samples, samples.size())), count_(pcm_.size()),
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

// pending_ stays null, as other.Pcm() has already rendered.
AudioClip::AudioClip(const AudioClip& other)
    : name_(other.name_), pcm_(other.Pcm()), count_(other.count_), sampleRate_(other.sampleRate_) {}

AudioClip& AudioClip::operator=(const AudioClip& other) {
  // Goes through a temporary, so a render that throws leaves this clip untouched.
  if (this != &other) *this = AudioClip(other);
  return *this;
}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
  if (pending_) {
    // Threads arriving during the render wait here. If it throws, the flag stays unset and the
    // next call tries again.
    std::call_once(pending_->once, [this] {
      // The float render lives only while it is encoded.
      pcm_ = Encode(pending_->render ? pending_->render() : std::vector<float>{}, count_);
      pending_->render = nullptr;  // lets go of the recipe
      // Set last, so IsRendered turns true only after pcm_ is filled.
      pending_->done = true;
    });
  }
  return pcm_;
}

std::vector<float> AudioClip::Samples() const {
  const auto& pcm = Pcm();
  std::vector<float> out(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) * kFromPcm;
  return out;
}

bool AudioClip::IsRendered() const { return !pending_ || pending_->done; }

float AudioClip::Length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

float AudioClip::Peak() const {
  int peak = 0;
  // Widened to int because the magnitude of -32768 doesn't fit in 16 bits; it yields a peak of
  // exactly 1.
  for (std::int16_t s : Pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) * kFromPcm;
}

}  // namespace engine
