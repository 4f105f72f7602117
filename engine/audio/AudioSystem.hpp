#pragma once
// Sound output of a runtime: a pool of voices that audio sources and one-shots play on, a music
// slot for the soundtrack, a master volume and a library of named clips. Playing state and time
// are kept here for every output, advanced by unscaled frame time, so game logic behaves the same
// with a sound card, with SDL's dummy driver (CI) and with no device at all (`--headless`).
//
// Every voice is mixed by our own Mixer (stereo, per-voice gain, pan and pitch, fades on stop,
// music ducking, a limiter):
// - Device: SDL's audio device calls the mixer from its callback. The device opens on a thread of
//   its own while the first frames draw, at once or after a given frame (what plays meanwhile
//   sounds once it pulls). When opening
//   fails it retries with the dummy driver (SDL does not fall back by itself), and if even that
//   fails it carries on without a device.
// - Capture: no device; the mixer renders each frame's worth of sound on the main thread into a
//   buffer (tests read it; `WriteCaptureWav` saves it), so what a test hears is what a player hears.
// - Null: nothing is mixed at all.
//
// A full pool gives a new sound a voice only by taking one of lower priority (or, at equal
// priority, the one-shot nearest its end); looping voices of equal or higher priority are kept.
// Spatial voices take their gain and pan from where they are relative to the listener: the main
// camera, each frame.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Runtime;
class AudioSource;

enum class AudioOutput { Device, Null, Capture };

// How one play sounds. Variations are spreads: each play picks a factor in [1 - v, 1 + v].
struct PlayParams {
  float volume = 1;
  float pitch = 1;
  float volumeVariation = 0;
  float pitchVariation = 0;
  int priority = 0;     // higher keeps its voice
  float duck = 0;       // 0..1: how far the soundtrack dips under this sound
  bool spatial = false; // at `position` in the world, heard from the listener
  Vec3 position{0.0f};
  float minDistance = 3;  // full level up to this distance; half at twice it, and so on
};

class AudioSystem {
 public:
  static constexpr int kVoices = 32;
  static constexpr float kStopFade = 0.03f;   // seconds: every stop fades out over this
  static constexpr float kStealFade = 0.02f;  // a voice taken for a more important sound

  // A Device starts opening at the end of the `openAfterFrames`-th frame (0: at once); 2 waits until
  // the window's first frame is on screen, which the opening's CPU and library loads would slow.
  AudioSystem(Runtime& runtime, AudioOutput output, int openAfterFrames = 0);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The runtime's audio; installs a silent one (no device) on first use.
  static AudioSystem& Of(Runtime& runtime);
  // Replaces the runtime's audio (the app picks Device for a window, Null for `--headless`).
  static AudioSystem& Install(Runtime& runtime, AudioOutput output, int openAfterFrames = 0);

  bool HasDevice() const;         // an SDL device (possibly the dummy one) is open
  std::string DriverName() const; // "" without a device
  AudioOutput Output() const { return output_; }

  float MasterVolume() const { return master_; }
  void SetMasterVolume(float volume);  // 0..1, applies to what is playing too (glides over 20 ms)

  // ---- clips --------------------------------------------------------------------
  std::shared_ptr<const AudioClip> AddClip(AudioClip clip);  // replaces one of the same name
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
  // Synthesises every recipe of a {"clips": [...]} file into the library. On bad data logs
  // "file: /pointer: problem", adds nothing and returns false.
  bool LoadRecipes(const std::string& path);
  // Renders every song of a {"songs": [...]} file into the library, the same way.
  bool LoadSongs(const std::string& path);
  // (A file renders once per process: a second runtime loading the same text shares its clips.
  // The Null output keeps them deferred: their lengths are known, their samples never rendered.)
  std::size_t LibraryBytes() const;  // memory held by the rendered clips of the library

  // Fire and forget, on a free voice.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, const PlayParams& params);
  int ActiveVoices() const;

  // ---- soundtrack ---------------------------------------------------------------
  // Loops `clip` on the music bus, cross-fading from what played before over `fade` seconds.
  // The same clip again keeps playing where it is.
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float fade = 1.0f);
  void StopMusic(float fade = 1.0f);
  const std::shared_ptr<const AudioClip>& CurrentMusic() const { return music_.clip; }
  void SetMusicVolume(float volume);  // 0..1
  float MusicVolume() const { return musicVolume_; }

  // ---- listener -----------------------------------------------------------------
  // Where spatial sounds are heard from; follows the main camera each frame when there is one.
  void SetListener(const Vec3& position, const Vec3& right);
  // Gain and pan a spatial sound at `position` gets now.
  void SpatialGainPan(const Vec3& position, float minDistance, float& gain, float& pan) const;

  // Seeds the per-play variation (tests; runs are repeatable either way).
  void SeedVariation(std::uint32_t seed) { variation_.seed(seed); }

  // ---- what was heard -----------------------------------------------------------
  struct Stats {
    std::uint64_t stolen = 0;   // voices taken from a playing sound for a more important one
    std::uint64_t dropped = 0;  // sounds not played: no voice could be had
  };
  const Stats& PoolStats() const { return stats_; }
  // The mixer's own figures (Capture output; zeros elsewhere).
  MixStats MixerStats() const;
  float MusicDuck() const;  // the music bus's current ducking gain (Capture output)
  // Capture output: the mixed sound so far, interleaved stereo at CaptureRate().
  const std::vector<float>& Captured() const { return capture_; }
  // The effects alone as they went into that mix (no music), frame for frame.
  const std::vector<float>& CapturedEffects() const { return captureEffects_; }
  void ClearCapture() { capture_.clear(), captureEffects_.clear(); }
  int CaptureRate() const;
  // Writes the capture as a 16-bit stereo WAV; false when it cannot be written.
  bool WriteCaptureWav(const std::string& path) const;
  // The capture is written there when this system goes (the end of a `--audio-capture` run).
  void SetCaptureFile(std::string path) { captureFile_ = std::move(path); }

  struct Backend;

 private:
  friend class AudioSource;
  struct Voice {
    Handle<AudioSource> owner;  // empty for one-shots
    std::shared_ptr<const AudioClip> clip;
    double time = 0;
    float volume = 1;     // the source's volume
    float variation = 1;  // this play's volume factor
    float pitch = 1;
    int priority = 0;
    float duck = 0;
    bool loop = false;
    bool active = false;
    bool spatial = false;  // at the owner's place (or `position` for a one-shot)
    Vec3 position{0.0f};
    float minDistance = 3;
    float gain = 0, pan = 0;  // last sent to the mixer
    std::uint64_t serial = 0;
  };
  std::shared_ptr<const AudioClip> AddShared(std::shared_ptr<const AudioClip> clip);
  void AddRendered(const std::vector<std::shared_ptr<const AudioClip>>& clips);
  int Start(AudioSource* owner, std::shared_ptr<const AudioClip> clip, const PlayParams& params, bool loop, double time);
  int FindSlot(int priority);
  void Release(int voice, float fade = kStopFade);
  void Restart(int voice);  // after a seek
  void VolumeChanged(int voice);
  const Voice* VoiceOf(const AudioSource& source, int voice) const;
  void Advance(double seconds);
  void Place(Voice& v);  // gain and pan from volume and place
  void SendLevels(Voice& v);
  float Vary(float spread);

  Runtime& runtime_;
  AudioOutput output_;
  std::unique_ptr<Backend> backend_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  struct Music {
    std::shared_ptr<const AudioClip> clip;
    std::uint64_t serial = 0;
  } music_;
  float master_ = 1;
  float musicVolume_ = 1;
  Vec3 listener_{0.0f}, listenerRight_{1, 0, 0};
  std::uint64_t serial_ = 0;
  std::minstd_rand variation_{20261224u};
  Stats stats_;
  std::vector<float> capture_, captureEffects_;
  double captureDebt_ = 0;  // frames owed to the capture
  std::string captureFile_;
  int hook_ = -1;
};

}  // namespace engine
