#pragma once
// A recipe for a synthesised sound: layers of tones or noise, each with a pitch sweep, an ADSR
// envelope and an optional one-pole filter, mixed and scaled to a peak volume. Recipes are data
// (JSON objects like the one below); Synthesize turns one into a clip.
//   {"name": "shot", "duration": 0.25, "volume": 0.8,
//    "layers": [{"wave": "square", "frequency": 880, "endFrequency": 220, "gain": 1,
//                "start": 0, "duration": 0.25, "attack": 0.005, "decay": 0.05, "sustain": 0.3,
//                "release": 0.1, "filter": "lowpass", "cutoff": 3000}]}
// Times are seconds, frequencies Hz, gains and levels 0..1. Omitted fields take the defaults below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.hpp"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass };

struct SoundLayer {
  Waveform wave = Waveform::Sine;
  float frequency = 440;
  float endFrequency = -1;  // < 0: no sweep; else the pitch slides linearly to it
  float gain = 1;
  float start = 0;     // offset into the sound
  float duration = -1; // < 0: until the sound ends
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
  FilterKind filter = FilterKind::None;
  float cutoff = 1000;
  unsigned seed = 1;  // noise is deterministic
};

struct SoundRecipe {
  std::string name;
  float duration = 0.5f;
  float volume = 0.8f;  // the mixed sound is scaled so its peak is this (0: left as mixed)
  std::vector<SoundLayer> layers;

  // Reads a recipe; on bad data returns nothing and sets `error` to "source: /pointer: problem".
  static std::optional<SoundRecipe> FromJson(const nlohmann::json& j, std::string_view source, std::string& error);
  // Reads {"clips": [recipe, ...]} from a file.
  static std::optional<std::vector<SoundRecipe>> LoadFile(const std::string& path, std::string& error);

  std::size_t SampleCount(int sampleRate = 44100) const;  // what Synthesize gives, without synthesising
  AudioClip Synthesize(int sampleRate = 44100) const;
  std::vector<float> SynthesizeSamples(int sampleRate = 44100) const;  // the same, as floats
};

}  // namespace engine
