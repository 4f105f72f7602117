#pragma once
// The software mixer behind every output: mono clips on voices, each with its own gain, stereo pan
// and playback rate, mixed to interleaved stereo floats. Gains glide over each rendered block (no
// zipper noise); stops fade out; a music bus ducks under voices that ask for it; a peak limiter
// keeps the sum inside full scale.
//
// Not thread-safe by itself: the device output guards it with a mutex, the capture output renders
// it on the main thread. It knows nothing of SDL, so it runs the same everywhere.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

enum class AudioBus { Effects, Music };

struct MixVoiceParams {
  float gain = 1;     // linear
  float pan = 0;      // -1 left .. 1 right
  float pitch = 1;    // playback rate
  bool loop = false;
  double startSeconds = 0;
  float fadeIn = 0.004f;  // seconds; a few ms keep a sound that starts loud from clicking
  AudioBus bus = AudioBus::Effects;
  float duck = 0;  // 0..1: how far the music bus dips while this voice sounds
};

// What the mixer saw, for tests and figures.
struct MixStats {
  std::uint64_t framesRendered = 0;
  std::uint64_t started = 0;
  std::uint64_t endedNaturally = 0;   // a one-shot that played to its end
  std::uint64_t stopped = 0;          // told to stop (always with a fade)
  std::uint64_t stoppedAbruptly = 0;  // stopped with no fade at all
  std::uint64_t limitedFrames = 0;    // frames where the limiter had to pull the sum down
  float peakBeforeLimiter = 0;
};

class Mixer {
 public:
  explicit Mixer(int sampleRate = 44100);

  int SampleRate() const { return sampleRate_; }

  void Start(std::uint64_t id, std::shared_ptr<const AudioClip> clip, const MixVoiceParams& params);
  // Fades the voice out over `fadeSeconds` (at least one sample), then drops it.
  void Stop(std::uint64_t id, float fadeSeconds);
  // New gain and pan, reached over the next block.
  void Set(std::uint64_t id, float gain, float pan);
  void SetMaster(float gain);            // glides over 20 ms
  void SetBusGain(AudioBus bus, float gain);
  float MasterTarget() const { return masterTarget_; }

  // Mixes `frames` stereo frames into out[0 .. 2 * frames) (overwritten); `effects`, when given,
  // receives the effects bus alone as it went into that mix (before the music, master and limiter).
  void Render(float* out, int frames, float* effects = nullptr);

  bool IsSounding(std::uint64_t id) const;
  int VoiceCount() const { return static_cast<int>(voices_.size()); }
  float DuckLevel() const { return duck_; }
  const MixStats& Stats() const { return stats_; }

 private:
  struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double pos = 0;   // in clip samples
    double step = 1;  // clip samples per output frame
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float duck = 0;
    float gain = 1, pan = 0;          // targets
    float curL = 0, curR = 0;         // gains reached at the end of the last block
    float fade = 0, fadeStep = 0;     // envelope 0..1 and its change per frame
    bool stopping = false;
  };
  Voice* Find(std::uint64_t id);
  static void PanGains(float pan, float& l, float& r);

  int sampleRate_;
  std::vector<Voice> voices_;
  std::vector<float> bus_;  // scratch: the music bus of one block
  float master_ = 1, masterTarget_ = 1;
  float busGain_[2] = {1, 1};
  float duck_ = 1;       // music bus gain from ducking, 0..1
  float limiter_ = 1;    // the limiter's current gain
  MixStats stats_;
};

}  // namespace engine
