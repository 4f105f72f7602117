/*
 * Turns song JSON into a validated SongRecipe and renders that into one looping buffer. FromJson
 * reads the instruments first, because each track copies the one it names, then joins the track's
 * patterns into a single list of notes with steps counted from the track's start. RenderSamples
 * has SoundRecipe synthesize each distinct note, adds it at its step in a buffer of SampleCount
 * samples and scales the result to the song's volume. Parsing stops at the first error and returns
 * nothing, with the place in error.
 */
#include "engine/audio/SongRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/RecipeJson.hpp"

namespace engine {

using nlohmann::json;
using recipe_json::Number;

// Semitones count up from C, so the octave number changes at C and not at A. "A4" gives 12 * 5 + 9
// = 69, which is 440 Hz; "C#3" gives 12 * 4 + 1 = 49, about 138.6 Hz. An accidental may cross the
// octave: "Cb4" is the same pitch as B3.
std::optional<float> SongRecipe::NoteFrequency(std::string_view t) {
  if (t.size() < 2 || t.size() > 3) return std::nullopt;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (t[0] < 'A' || t[0] > 'G') return std::nullopt;
  int semitone = kSemitone[t[0] - 'A'];
  std::size_t i = 1;
  if (t.size() == 3) {
    if (t[1] == '#') ++semitone;
    else if (t[1] == 'b') --semitone;
    else return std::nullopt;
    i = 2;
  }
  if (t[i] < '0' || t[i] > '8') return std::nullopt;
  const int midi = 12 * (t[i] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {

// Reads a pattern's steps into notes starting at `offset`; false with an error on a bad token.
bool ParsePattern(const std::string& text, int offset, std::vector<SongNote>& notes, int& steps, const std::string& where,
                  std::string& error) {
  std::istringstream in(text);
  std::string token;
  steps = 0;
  // Reset for each pattern, so a "-" at the start of one is a rest and cannot lengthen a note from
  // the pattern before. While this is true, notes.back() is a note added by this call.
  bool holding = false;
  for (; in >> token; ++steps) {
    if (token == ".") {
      holding = false;
    } else if (token == "-") {
      // "A2 - . -" makes one note of length 2 in a pattern of 4 steps: the last "-" follows a rest
      // and only takes up time.
      if (holding) ++notes.back().length;
    } else if (token == "x") {
      notes.push_back({offset + steps, 1, 0});
      holding = true;
    } else if (auto f = SongRecipe::NoteFrequency(token)) {
      notes.push_back({offset + steps, 1, *f});
      holding = true;
    } else {
      error = where + ": step " + std::to_string(steps) + " \"" + token + "\" is not a note (like A4, C#3, Bb2), x, - or .";
      return false;
    }
  }
  if (steps == 0) {
    error = where + ": a pattern needs at least one step";
    return false;
  }
  return true;
}

}  // namespace

std::optional<SongRecipe> SongRecipe::FromJson(const json& j, std::string_view source, std::string& error) {
  const std::string src(source);
  if (!j.is_object()) {
    error = src + ": expected an object";
    return std::nullopt;
  }
  SongRecipe song;
  auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = src + "/name: expected a non-empty string";
    return std::nullopt;
  }
  song.name = name->get<std::string>();
  float stepsPerBeat = 4;
  if (!Number(j, "bpm", song.bpm, 20, 400, src, error) || !Number(j, "stepsPerBeat", stepsPerBeat, 1, 16, src, error) ||
      !Number(j, "volume", song.volume, 0.01f, 1, src, error))
    return std::nullopt;
  // Number reads floats, so a fraction is cut off here: 4.5 becomes 4. The lower bound of 1 keeps
  // StepSeconds from dividing by zero.
  song.stepsPerBeat = static_cast<int>(stepsPerBeat);

  std::map<std::string, SoundRecipe> instruments;
  auto inst = j.find("instruments");
  if (inst == j.end() || !inst->is_object() || inst->empty()) {
    error = src + "/instruments: expected an object of named sound recipes";
    return std::nullopt;
  }
  for (const auto& [key, value] : inst->items()) {
    auto r = SoundRecipe::FromJson(value, src + "/instruments/" + key, error);
    if (!r) return std::nullopt;
    // The key replaces any name given inside the recipe.
    r->name = key;
    instruments.emplace(key, std::move(*r));
  }
  auto patterns = j.find("patterns");
  if (patterns == j.end() || !patterns->is_object()) {
    error = src + "/patterns: expected an object of named patterns";
    return std::nullopt;
  }
  auto tracks = j.find("tracks");
  if (tracks == j.end() || !tracks->is_array() || tracks->empty()) {
    error = src + "/tracks: expected a non-empty array";
    return std::nullopt;
  }
  for (std::size_t t = 0; t < tracks->size(); ++t) {
    const json& tj = (*tracks)[t];
    const std::string where = src + "/tracks/" + std::to_string(t);
    if (!tj.is_object()) {
      error = where + ": expected an object";
      return std::nullopt;
    }
    SongTrack track;
    auto in = tj.find("instrument");
    // A missing or non-string field takes the same path as an unknown name, so both end in the one
    // error below.
    auto found = in != tj.end() && in->is_string() ? instruments.find(in->get<std::string>()) : instruments.end();
    if (found == instruments.end()) {
      error = where + "/instrument: expected the name of one of the song's instruments";
      return std::nullopt;
    }
    track.instrument = found->second;
    if (!Number(tj, "gain", track.gain, 0, 4, where, error)) return std::nullopt;
    auto seq = tj.find("sequence");
    if (seq == tj.end() || !seq->is_array() || seq->empty()) {
      error = where + "/sequence: expected a non-empty array of pattern names";
      return std::nullopt;
    }
    for (std::size_t s = 0; s < seq->size(); ++s) {
      const json& p = (*seq)[s];
      const std::string at = where + "/sequence/" + std::to_string(s);
      auto pat = p.is_string() ? patterns->find(p.get<std::string>()) : patterns->end();
      if (pat == patterns->end() || !pat->is_string()) {
        error = at + ": expected the name of one of the song's patterns";
        return std::nullopt;
      }
      int steps = 0;
      // The track's length so far is the offset of this pattern's notes. After a 16-step pattern,
      // the next one's first note lands on step 16. Patterns are parsed on each use, so a mistake
      // in one that no track plays is not reported.
      if (!ParsePattern(pat->get<std::string>(), track.length, track.notes, steps, src + "/patterns/" + p.get<std::string>(),
                        error))
        return std::nullopt;
      track.length += steps;
    }
    song.tracks.push_back(std::move(track));
  }
  return song;
}

std::optional<std::vector<SongRecipe>> SongRecipe::LoadFile(const std::string& path, std::string& error) {
  return recipe_json::LoadArray<SongRecipe>(path, "songs", "songs", error,
                                            [](const json& j, const std::string& where, std::string& err) {
                                              return FromJson(j, where, err);
                                            });
}

int SongRecipe::Steps() const {
  int steps = 0;
  for (const SongTrack& t : tracks) steps = std::max(steps, t.length);
  return steps;
}

// At 96 bpm with 4 steps per beat, a step lasts 60 / 96 / 4 = 0.15625 s.
double SongRecipe::StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }

std::size_t SongRecipe::SampleCount(int sampleRate) const {
  sampleRate = std::clamp(sampleRate, 8000, 192000);
  const auto total = static_cast<std::size_t>(std::llround(Steps() * StepSeconds() * sampleRate));
  // At least one sample, even for a song without tracks, because RenderSamples takes positions
  // modulo this size.
  return std::max<std::size_t>(total, 1);
}

AudioClip SongRecipe::Render(int sampleRate) const {
  // The clip is labelled with the same clamped rate that RenderSamples works at; the raw argument
  // could change its pitch and length.
  return AudioClip(name, RenderSamples(sampleRate), std::clamp(sampleRate, 8000, 192000));
}

std::vector<float> SongRecipe::RenderSamples(int sampleRate) const {
  sampleRate = std::clamp(sampleRate, 8000, 192000);
  const int steps = Steps();
  const double stepFrames = StepSeconds() * sampleRate;
  std::vector<float> mix(SampleCount(sampleRate), 0.0f);
  for (const SongTrack& track : tracks) {
    if (track.length <= 0) continue;
    // The same note of the same length sounds the same every time: render it once.
    std::map<std::pair<float, int>, std::vector<float>> rendered;
    // A 16-step track in a 40-step song starts three times, and the third pass is cut at step 40.
    for (int rep = 0; rep * track.length < steps; ++rep) {
      for (const SongNote& note : track.notes) {
        const int step = rep * track.length + note.step;
        // Notes are stored in rising step order, so the rest of this pass lies beyond the end too.
        // A note that starts before the end still rings out in full.
        if (step >= steps) break;
        auto key = std::make_pair(note.frequency, note.length);
        auto it = rendered.find(key);
        if (it == rendered.end()) {
          SoundRecipe r = track.instrument;
          const float held = static_cast<float>(note.length * StepSeconds());
          // Instruments are written as for 440 Hz, so A2 (110 Hz) gives 0.25 and an 880 Hz layer
          // plays at 220 Hz. A frequency of 0, from an "x" step, leaves the pitch alone.
          const float ratio = note.frequency > 0 ? note.frequency / 440.0f : 1.0f;
          float end = 0.001f;
          for (SoundLayer& l : r.layers) {
            if (l.wave != Waveform::Noise) {
              l.frequency = std::clamp(l.frequency * ratio, 1.0f, 20000.0f);
              if (l.endFrequency > 0) l.endFrequency = std::clamp(l.endFrequency * ratio, 1.0f, 20000.0f);
            }
            // Envelope places the release at the end of the layer, so adding it here makes the
            // release begin just as the note is let go: 0.25 s held with a 0.08 s release lasts
            // 0.33 s.
            if (l.duration < 0) l.duration = held + l.release;  // sustained for as long as it is held
            end = std::max(end, l.start + l.duration);
          }
          // The recipe must last as long as its longest layer, since SynthesizeSamples cuts every
          // layer at this duration.
          r.duration = end;
          // A volume of 0 makes SynthesizeSamples skip its peak scaling, which would otherwise
          // bring each note to the same peak.
          r.volume = 0;  // levels as authored; the loop is scaled at the end
          it = rendered.emplace(key, r.SynthesizeSamples(sampleRate)).first;
        }
        const auto& s = it->second;
        // Each start is rounded from the step number and not from the previous start, so rounding
        // errors do not pile up. With steps of 6890.625 frames, step 3 starts at 20672.
        const auto at = static_cast<std::size_t>(std::llround(step * stepFrames));
        // The modulo wraps a tail to the start of the loop, more than once if the note is longer
        // than the whole loop.
        for (std::size_t i = 0; i < s.size(); ++i) mix[(at + i) % mix.size()] += s[i] * track.gain;
      }
    }
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // Scaling to the peak makes track gains a matter of balance only: doubling all of them gives the
  // same loop. A silent mix keeps a scale of 1, which avoids dividing by zero.
  const float scale = peak > 0 ? volume / peak : 1.0f;
  for (float& s : mix) s *= scale;
  return mix;
}

}  // namespace engine
