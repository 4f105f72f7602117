#pragma once
// Sound output of a runtime: a pool of voices (mixer channels) that audio sources play on, a
// master volume and a library of named clips. Playing state and time are kept here for every
// output, advanced by unscaled frame time, so game logic behaves the same with a sound card, with
// SDL's dummy driver (CI) and with no device at all (`--headless`).
//
// Device output opens SDL's audio through SDL_mixer; when that fails it retries with the dummy
// driver (SDL does not fall back by itself), and if even that fails it carries on without a device.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class Runtime;
class AudioSource;

enum class AudioOutput { Device, Null };

class AudioSystem {
 public:
  static constexpr int kVoices = 24;

  AudioSystem(Runtime& runtime, AudioOutput output);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The runtime's audio; installs a silent one (no device) on first use.
  static AudioSystem& Of(Runtime& runtime);
  // Replaces the runtime's audio (the app picks Device for a window, Null for `--headless`).
  static AudioSystem& Install(Runtime& runtime, AudioOutput output);

  bool HasDevice() const;         // an SDL device (possibly the dummy one) is open
  std::string DriverName() const; // "" without a device

  float MasterVolume() const { return master_; }
  void SetMasterVolume(float volume);  // 0..1, applies to what is playing too

  // ---- clips --------------------------------------------------------------------
  std::shared_ptr<const AudioClip> AddClip(AudioClip clip);  // replaces one of the same name
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
  // Synthesises every recipe of a {"clips": [...]} file into the library. On bad data logs
  // "file: /pointer: problem", adds nothing and returns false.
  bool LoadRecipes(const std::string& path);

  // Fire and forget, on a free voice (stealing the oldest one-shot if none is free).
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);
  int ActiveVoices() const;

  struct Backend;

 private:
  friend class AudioSource;
  struct Voice {
    Handle<AudioSource> owner;  // empty for one-shots
    std::shared_ptr<const AudioClip> clip;
    double time = 0;
    float volume = 1;
    bool loop = false;
    bool active = false;
    std::uint64_t serial = 0;
  };
  int Start(AudioSource* owner, std::shared_ptr<const AudioClip> clip, float volume, bool loop, double time);
  void Release(int voice);
  void Restart(int voice);  // after a seek
  void VolumeChanged(int voice);
  const Voice* VoiceOf(const AudioSource& source, int voice) const;
  void Advance(double seconds);

  Runtime& runtime_;
  std::unique_ptr<Backend> backend_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  float master_ = 1;
  std::uint64_t serial_ = 0;
  int hook_ = -1;
};

}  // namespace engine
