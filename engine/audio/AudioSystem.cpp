#include "engine/audio/AudioSystem.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

// ---- output -----------------------------------------------------------------------
// The device side only makes noise; all state lives in AudioSystem. Without a device every call
// is a no-op.
struct AudioSystem::Backend {
  struct Channel {
    std::vector<Sint16> pcm;  // the chunk's data, in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  bool open = false;
  int frequency = 0;
  int channels = 0;
  std::string driver;
  std::vector<Channel> playing;

  bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
      Log::Warningf("Audio: device format {:#x} with {} channels is not supported; playing silently", format, channels);
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "";
    return true;
  }

  void Open(int voices) {
    open = TryOpen();
    if (!open) {
      Log::Warningf("Audio: no sound device ({}); using the dummy driver", SDL_GetError());
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      open = TryOpen();
    }
    if (!open) {
      Log::Warningf("Audio: even the dummy driver failed ({}); sound is off", SDL_GetError());
      return;
    }
    Mix_AllocateChannels(voices);
    playing.resize(static_cast<std::size_t>(voices));
  }

  ~Backend() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (Channel& c : playing)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Stop(int voice) {
    if (!open) return;
    Channel& c = playing[static_cast<std::size_t>(voice)];
    Mix_HaltChannel(voice);  // waits for the mixer, so the data can go now
    if (c.chunk) Mix_FreeChunk(c.chunk);  // a QuickLoad chunk does not own `pcm`
    c.chunk = nullptr;
    c.pcm.clear();
  }

  void Play(int voice, const AudioClip& clip, double from, bool loop, float volume) {
    if (!open) return;
    Stop(voice);
    Channel& c = playing[static_cast<std::size_t>(voice)];
    // Resample (linearly) to the device rate and spread over its channels.
    const double step = static_cast<double>(clip.SampleRate()) / frequency;
    const auto& src = clip.Samples();
    const double first = loop ? 0.0 : from * clip.SampleRate();
    const auto frames = static_cast<std::size_t>(std::max(0.0, (static_cast<double>(src.size()) - first) / step));
    c.pcm.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
      const double pos = first + static_cast<double>(f) * step;
      const auto i = static_cast<std::size_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(i));
      const float a = src[std::min(i, src.size() - 1)], b = src[std::min(i + 1, src.size() - 1)];
      const auto s = static_cast<Sint16>(std::clamp(a + (b - a) * frac, -1.0f, 1.0f) * 32767.0f);
      for (int ch = 0; ch < channels; ++ch) c.pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] = s;
    }
    if (c.pcm.empty()) return;
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(Sint16)));
    if (!c.chunk) return;
    SetVolume(voice, volume);
    Mix_PlayChannel(voice, c.chunk, loop ? -1 : 0);
  }

  void SetVolume(int voice, float volume) {
    if (open) Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
};

// ---- the system -----------------------------------------------------------------------

AudioSystem::AudioSystem(Runtime& runtime, AudioOutput output)
    : runtime_(runtime), backend_(std::make_unique<Backend>()), voices_(kVoices) {
  if (output == AudioOutput::Device) backend_->Open(kVoices);
  // Voices advance at the end of each frame by the frame's unscaled time, whatever the output.
  hook_ = runtime.AddHook(Phase::EndOfFrame, [this] { Advance(runtime_.GetTime().UnscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
  runtime_.RemoveHook(hook_);
  for (Voice& v : voices_)
    if (AudioSource* s = v.owner.Get()) s->voice_ = -1;
}

AudioSystem& AudioSystem::Of(Runtime& runtime) {
  if (auto* a = runtime.Find<AudioSystem>()) return *a;
  return runtime.Emplace<AudioSystem>(runtime, AudioOutput::Null);
}

AudioSystem& AudioSystem::Install(Runtime& runtime, AudioOutput output) {
  runtime.Remove<AudioSystem>();  // closes the old device before the new one opens
  return runtime.Emplace<AudioSystem>(runtime, output);
}

bool AudioSystem::HasDevice() const { return backend_->open; }
std::string AudioSystem::DriverName() const { return backend_->open ? backend_->driver : std::string(); }

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (int i = 0; i < kVoices; ++i)
    if (voices_[i].active) VolumeChanged(i);
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(AudioClip clip) {
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  std::erase_if(clips_, [&](const auto& c) { return c->Name() == shared->Name(); });
  clips_.push_back(shared);
  return shared;
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->Name() == name) return c;
  return nullptr;
}

bool AudioSystem::LoadRecipes(const std::string& path) {
  std::string error;
  auto recipes = SoundRecipe::LoadFile(path, error);
  if (!recipes) {
    Log::Errorf("Audio: {}", error);
    return false;
  }
  for (const SoundRecipe& r : *recipes) AddClip(r.Synthesize());
  return true;
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  if (clip && clip->SampleCount() > 0) Start(nullptr, std::move(clip), std::clamp(volume, 0.0f, 1.0f), false, 0);
}

int AudioSystem::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int AudioSystem::Start(AudioSource* owner, std::shared_ptr<const AudioClip> clip, float volume, bool loop, double time) {
  int slot = -1;
  for (int i = 0; i < kVoices && slot < 0; ++i)
    if (!voices_[i].active) slot = i;
  if (slot < 0) {  // steal the oldest one-shot or non-looping sound
    std::uint64_t oldest = ~std::uint64_t{0};
    for (int i = 0; i < kVoices; ++i)
      if (!voices_[i].loop && voices_[i].serial < oldest) oldest = voices_[i].serial, slot = i;
    if (slot < 0) {
      Log::Warningf("Audio: all {} voices hold looping sounds; \"{}\" is not played", kVoices, clip->Name());
      return -1;
    }
    Release(slot);
  }
  Voice& v = voices_[slot];
  v = Voice{owner, std::move(clip), time, volume, loop, true, ++serial_};
  backend_->Play(slot, *v.clip, v.time, v.loop, v.volume * master_);
  return slot;
}

void AudioSystem::Release(int voice) {
  if (voice < 0 || voice >= kVoices || !voices_[voice].active) return;
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get(); s && s->voice_ == voice) s->voice_ = -1;
  backend_->Stop(voice);
  v = Voice{};
}

void AudioSystem::Restart(int voice) {
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get()) v.loop = s->Loop();
  backend_->Play(voice, *v.clip, v.time, v.loop, v.volume * master_);
}

void AudioSystem::VolumeChanged(int voice) {
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get()) v.volume = s->Volume();
  backend_->SetVolume(voice, v.volume * master_);
}

const AudioSystem::Voice* AudioSystem::VoiceOf(const AudioSource& source, int voice) const {
  if (voice < 0 || voice >= kVoices) return nullptr;
  const Voice& v = voices_[voice];
  return v.active && v.owner.Get() == &source ? &v : nullptr;
}

void AudioSystem::Advance(double seconds) {
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.active) continue;
    if (v.owner.IsSet() && !v.owner) {  // its source died without stopping
      Release(i);
      continue;
    }
    const double length = v.clip->Length();
    v.time += seconds;
    if (v.loop) {
      if (v.time >= length) v.time = std::fmod(v.time, length);
    } else if (v.time + 0.5 / v.clip->SampleRate() >= length) {
      // Half a sample of slack, so a clip of N frames' length ends after exactly N frames.
      Release(i);
    }
  }
}

}  // namespace engine
