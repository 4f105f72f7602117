/*
 * Reads layered sound recipes from JSON and synthesizes them into mono samples. FromJson checks
 * each field and leaves the defaults where one is absent. SynthesizeSamples then runs each layer
 * through oscillator or noise, filter, gain and Envelope, adds it to a shared buffer and scales
 * the sum once at the end. Nothing random from outside enters, so the same recipe and rate give
 * the same samples again on a given build.
 */
#include "engine/audio/SoundRecipe.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/RecipeJson.hpp"
#include "engine/core/Math.hpp"

namespace engine {

using nlohmann::json;
using recipe_json::Choice;
using recipe_json::Number;

std::optional<SoundRecipe> SoundRecipe::FromJson(const json& j, std::string_view source, std::string& error) {
  const std::string src(source);
  if (!j.is_object()) {
    error = src + ": expected an object";
    return std::nullopt;
  }
  SoundRecipe r;
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      error = src + "/name: expected a non-empty string";
      return std::nullopt;
    }
    r.name = it->get<std::string>();
  }
  if (!Number(j, "duration", r.duration, 0.001f, 30, src, error) || !Number(j, "volume", r.volume, 0, 1, src, error))
    return std::nullopt;
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty()) {
    error = src + "/layers: expected a non-empty array";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const json& l = (*layers)[i];
    const std::string where = src + "/layers/" + std::to_string(i);
    if (!l.is_object()) {
      error = where + ": expected an object";
      return std::nullopt;
    }
    SoundLayer layer;
    float seed = 1;
    // The chain stops at the first field that fails, so error describes that one and is not
    // overwritten by later ones.
    const bool ok =
        Choice(l, "wave", layer.wave,
               {{"sine", Waveform::Sine}, {"square", Waveform::Square}, {"saw", Waveform::Saw},
                {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise}},
               where, error) &&
        Choice(l, "filter", layer.filter,
               {{"none", FilterKind::None}, {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}}, where,
               error) &&
        Number(l, "frequency", layer.frequency, 1, 20000, where, error) &&
        Number(l, "endFrequency", layer.endFrequency, 1, 20000, where, error) &&
        Number(l, "gain", layer.gain, 0, 4, where, error) && Number(l, "start", layer.start, 0, 30, where, error) &&
        Number(l, "duration", layer.duration, 0.001f, 30, where, error) &&
        Number(l, "attack", layer.attack, 0, 30, where, error) && Number(l, "decay", layer.decay, 0, 30, where, error) &&
        Number(l, "sustain", layer.sustain, 0, 1, where, error) &&
        Number(l, "release", layer.release, 0, 30, where, error) &&
        Number(l, "cutoff", layer.cutoff, 1, 20000, where, error) && Number(l, "seed", seed, 0, 1e9f, where, error);
    if (!ok) return std::nullopt;
    // The seed passes through a float, which holds whole numbers exactly only up to 16777216;
    // above that, neighbouring seeds can become the same.
    layer.seed = static_cast<unsigned>(seed);
    r.layers.push_back(layer);
  }
  return r;
}

std::optional<std::vector<SoundRecipe>> SoundRecipe::LoadFile(const std::string& path, std::string& error) {
  return recipe_json::LoadArray<SoundRecipe>(path, "clips", "recipes", error,
                                             [](const json& j, const std::string& where, std::string& err) {
                                               auto r = FromJson(j, where, err);
                                               // FromJson accepts a recipe without a name, as song
                                               // instruments take theirs from their key, so the
                                               // name is required only here.
                                               if (r && r->name.empty()) {
                                                 err = where + "/name: a clip in a file needs a name";
                                                 return std::optional<SoundRecipe>();
                                               }
                                               return r;
                                             });
}

namespace {

float Envelope(const SoundLayer& l, float t, float length) {
  if (t < 0 || t > length) return 0;
  float level = l.sustain;
  if (l.attack > 0 && t < l.attack)
    level = t / l.attack;
  else if (l.decay > 0 && t < l.attack + l.decay)
    level = 1 - (1 - l.sustain) * (t - l.attack) / l.decay;
  const float releaseFrom = length - l.release;
  if (l.release > 0 && t > releaseFrom) level *= std::max(0.0f, (length - t) / l.release);
  return level;
}

}  // namespace

std::size_t SoundRecipe::SampleCount(int sampleRate) const {
  sampleRate = std::clamp(sampleRate, 8000, 192000);
  // Rounded up so that a partial sample at the end is kept: 0.001 s at 44100 Hz is 44.1, hence 45
  // samples.
  return static_cast<std::size_t>(std::ceil(duration * static_cast<float>(sampleRate)));
}

AudioClip SoundRecipe::Synthesize(int sampleRate) const {
  return AudioClip(name, SynthesizeSamples(sampleRate), std::clamp(sampleRate, 8000, 192000));
}

std::vector<float> SoundRecipe::SynthesizeSamples(int sampleRate) const {
  const std::size_t count = SampleCount(sampleRate);
  sampleRate = std::clamp(sampleRate, 8000, 192000);
  std::vector<float> mix(count, 0.0f);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  for (const SoundLayer& l : layers) {
    // No layer outlasts the recipe: one starting at 0.75 s with a duration of 0.5 s in a 1 s
    // recipe gets 0.25 s. Without a positive duration it runs to the recipe's end.
    const float length = l.duration > 0 ? std::min(l.duration, duration - l.start) : duration - l.start;
    if (length <= 0) continue;
    const auto first = static_cast<std::size_t>(l.start * static_cast<float>(sampleRate));
    const float endFreq = l.endFrequency > 0 ? l.endFrequency : l.frequency;
    const float alpha = 1.0f - std::exp(-2.0f * kPi * l.cutoff * dt);  // one-pole filter coefficient
    // Unsigned arithmetic wraps, which is intended here: the multiplication spreads neighbouring
    // seeds far apart.
    std::uint32_t noise = l.seed * 2654435761u + 1;
    double phase = 0;
    float low = 0;
    for (std::size_t i = first; i < count; ++i) {
      const float t = static_cast<float>(i - first) * dt;
      if (t > length) break;
      const float freq = l.frequency + (endFreq - l.frequency) * (t / length);
      // Phase is accumulated step by step because the frequency may sweep; working it out from t
      // and the current frequency would distort the sweep. Keeping only the fraction preserves
      // precision in long sounds.
      phase += static_cast<double>(freq) * dt;
      phase -= std::floor(phase);
      const float p = static_cast<float>(phase);
      float x = 0;
      switch (l.wave) {
        case Waveform::Sine: x = std::sin(2 * kPi * p); break;
        case Waveform::Square: x = p < 0.5f ? 1.0f : -1.0f; break;
        case Waveform::Saw: x = 2 * p - 1; break;
        case Waveform::Triangle: x = 1 - 4 * std::fabs(p - 0.5f); break;
        case Waveform::Noise:
          noise = noise * 1664525u + 1013904223u;
          // The top 24 bits fit a float exactly, and dividing by 2^23 maps them to -1 up to just
          // below 1. The low bits of such a generator repeat quickly, so they are dropped.
          x = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
          break;
      }
      low += alpha * (x - low);
      if (l.filter == FilterKind::LowPass) x = low;
      // The high pass is the input minus its low-passed part, which is why low is updated for
      // every layer.
      if (l.filter == FilterKind::HighPass) x = x - low;
      mix[i] += x * l.gain * Envelope(l, t, length);
    }
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // Quiet sounds are raised as well as loud ones lowered: a peak of 0.25 at volume 0.5 is doubled.
  // Volume 0 does not mean silence; it keeps the authored levels, and then the clamp below is what
  // bounds them.
  const float scale = volume > 0 && peak > 0 ? volume / peak : 1.0f;
  for (float& s : mix) s = std::clamp(s * scale, -1.0f, 1.0f);
  return mix;
}

}  // namespace engine
