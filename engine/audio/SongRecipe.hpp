#pragma once
// A loop of music as data: instruments (sound recipes voiced as for the note A4, 440 Hz), patterns
// of steps and tracks that play patterns in sequence. Render lays every note into one clip whose
// end runs into its start (a note ringing past the loop point sounds at the beginning), so the
// clip loops without a seam.
//   {"name": "MenuTheme", "bpm": 96, "stepsPerBeat": 4, "volume": 0.6,
//    "instruments": {"bass": {"layers": [{"wave": "triangle", "release": 0.08}]}},
//    "patterns": {"walk": "A2 - . . E2 - . . G2 - . . E2 - . ."},
//    "tracks": [{"instrument": "bass", "gain": 0.8, "sequence": ["walk", "walk"]}]}
// A step is a note ("A2", "C#3", "Bb4"), "x" (the instrument at its own pitch, for drums), "-"
// (the note before goes on) or "." (rest). The loop is as long as the longest track; shorter ones
// repeat to fill it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundRecipe.hpp"

namespace engine {

struct SongNote {
  int step = 0;
  int length = 1;       // steps
  float frequency = 0;  // 0: the instrument's own pitch
};

struct SongTrack {
  SoundRecipe instrument;
  float gain = 1;
  std::vector<SongNote> notes;  // within the track's own length
  int length = 0;               // steps
};

struct SongRecipe {
  std::string name;
  float bpm = 100;
  int stepsPerBeat = 4;
  float volume = 0.6f;  // the loop's peak
  std::vector<SongTrack> tracks;

  static std::optional<SongRecipe> FromJson(const nlohmann::json& j, std::string_view source, std::string& error);
  // Reads {"songs": [song, ...]} from a file.
  static std::optional<std::vector<SongRecipe>> LoadFile(const std::string& path, std::string& error);
  // "A4" → 440; nothing for a token that is not a note.
  static std::optional<float> NoteFrequency(std::string_view token);

  int Steps() const;           // the loop's length
  double StepSeconds() const;  // one step
  std::size_t SampleCount(int sampleRate = 44100) const;  // what Render gives, without rendering
  AudioClip Render(int sampleRate = 44100) const;
  std::vector<float> RenderSamples(int sampleRate = 44100) const;  // the same, as floats
};

}  // namespace engine
