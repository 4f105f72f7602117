#include "engine/audio/AudioSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <atomic>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SongRecipe.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

namespace {
constexpr int kRate = 44100;
}

// ---- output -----------------------------------------------------------------------
// Holds the mixer (none for the Null output) and, for Device, the SDL side: SDL's audio device pulls
// our mix from its callback on the audio thread, so every mixer call from the game goes through
// `With`, under the lock the callback takes too. (SDL's device alone is all the mixing needs: a
// library such as SDL_mixer on top would only add its dozens of codec libraries to every start.)
//
// Opening a device can take a tenth of a second or more (probing for sound servers and cards, and
// where there is none, waiting for SDL's device watcher to stop before the dummy driver is tried),
// so it runs on a thread of its own while the first frames draw. The mixer exists from the start at
// the device's rate (SDL converts when the card runs at another), so what the game plays meanwhile
// is in it and sounds once the device pulls. Only that thread initialises SDL's audio; the main
// thread sets the fallback driver's hint between two attempts, never during one.
struct AudioSystem::Backend {
  std::mutex lock;
  std::unique_ptr<Mixer> mixer;
  // Written by an attempt, read on the main thread once it has been joined.
  bool open = false;
  int channels = 2;
  std::string driver;
  std::string error;  // why the attempt failed
  struct Format {
    int format, frequency, channels;
  };
  std::optional<Format> badFormat;  // a device whose format the mixer cannot feed
  std::vector<float> scratch;       // the audio thread's block
  // The attempt under way; `concluded` (main thread only) once its outcome has been acted on.
  // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error text)
  // when one of its own threads ends, and only then.
  struct JoinThread {
    void operator()(SDL_Thread* t) const { SDL_WaitThread(t, nullptr); }
  };
  std::unique_ptr<SDL_Thread, JoinThread> attempt;
  std::atomic<bool> attemptDone{false};
  SDL_AudioDeviceID device = 0;
  bool concluded = true;
  bool triedDummy = false;

  template <class F> void With(F&& f) {
    if (!mixer) return;
    std::lock_guard<std::mutex> guard(lock);
    f(*mixer);
  }

  static void SDLCALL Hook(void* self, Uint8* stream, int len) {
    auto& b = *static_cast<Backend*>(self);
    const int frames = len / static_cast<int>(sizeof(Sint16)) / b.channels;
    b.scratch.resize(static_cast<std::size_t>(frames) * 2);
    {
      std::lock_guard<std::mutex> guard(b.lock);
      b.mixer->Render(b.scratch.data(), frames);
    }
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (int f = 0; f < frames; ++f) {
      const float l = b.scratch[2 * static_cast<std::size_t>(f)], r = b.scratch[2 * static_cast<std::size_t>(f) + 1];
      for (int c = 0; c < b.channels; ++c) {
        const float x = b.channels == 1 ? 0.5f * (l + r) : c == 0 ? l : c == 1 ? r : 0.0f;
        out[f * b.channels + c] = static_cast<Sint16>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
      }
    }
  }

  bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // The rate and format are the mixer's (SDL converts for a card that differs); the channels may
    // differ (the callback spreads or folds the stereo mix).
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Backend::Hook;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
      error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    if (have.format != AUDIO_S16SYS || have.channels < 1 || have.freq != kRate) {
      badFormat = Format{have.format, have.freq, have.channels};
      error = "its format is not supported";
      SDL_CloseAudioDevice(device);
      device = 0;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    channels = have.channels;  // before the callback first runs
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "";
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  static int SDLCALL Attempt(void* self) {
    auto& backend = *static_cast<Backend*>(self);
    backend.open = backend.TryOpen();
    backend.attemptDone.store(true, std::memory_order_release);
    return 0;
  }

  // Starts an attempt (inline where there are no threads: the browser).
  void Launch() {
    concluded = false;
    attemptDone.store(false, std::memory_order_relaxed);
#if defined(__EMSCRIPTEN__)
    open = TryOpen();
    attemptDone.store(true, std::memory_order_release);
#else
    attempt.reset(SDL_CreateThread(&Backend::Attempt, "audio-open", this));
    if (!attempt) Attempt(this);  // no thread to be had: open inline
#endif
  }

  // The first attempt starts at the end of the `afterFrames`-th frame (0: at once).
  void OpenDevice(int afterFrames) {
    mixer = std::make_unique<Mixer>(kRate);
    framesBeforeLaunch = afterFrames;
    if (framesBeforeLaunch == 0) Launch();
  }
  int framesBeforeLaunch = 0;  // main thread only; > 0 while the first attempt waits

  // After an attempt ended: the fallback to the dummy driver, or the verdict.
  void Conclude() {
    attempt.reset();  // joins
    concluded = true;
    if (badFormat)
      Log::Warningf("Audio: device format {:#x} at {} Hz with {} channels is not supported; playing silently", badFormat->format,
                    badFormat->frequency, badFormat->channels);
    badFormat.reset();
    if (open) return;
    if (!triedDummy) {
      Log::Warningf("Audio: no sound device ({}); using the dummy driver", error);
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      triedDummy = true;
      Launch();
      return;
    }
    Log::Warningf("Audio: even the dummy driver failed ({}); sound is off", error);
  }
  // Once a frame: concludes an attempt that has ended, without waiting for one still running.
  void Poll() {
    if (framesBeforeLaunch > 0 && --framesBeforeLaunch == 0) Launch();
    if (!concluded && attemptDone.load(std::memory_order_acquire)) Conclude();
  }
  // Waits for the opening to end, the fallback included (starting it when it still waits).
  void Settle() {
    if (framesBeforeLaunch > 0) {
      framesBeforeLaunch = 0;
      Launch();
    }
    while (!concluded) Conclude();
  }

  ~Backend() {
    framesBeforeLaunch = 0;  // a device never started is not opened just to be closed
    Settle();
    if (!open) return;
    SDL_CloseAudioDevice(device);  // waits for the audio thread
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// ---- the system -----------------------------------------------------------------------

AudioSystem::AudioSystem(Runtime& runtime, AudioOutput output, int openAfterFrames)
    : runtime_(runtime), output_(output), backend_(std::make_unique<Backend>()), voices_(kVoices) {
  if (output == AudioOutput::Device) backend_->OpenDevice(openAfterFrames);
  if (output == AudioOutput::Capture) backend_->mixer = std::make_unique<Mixer>(kRate);
  // Voices advance at the end of each frame by the frame's unscaled time, whatever the output.
  hook_ = runtime.AddHook(Phase::EndOfFrame, [this] {
    backend_->Poll();
    Advance(runtime_.GetTime().UnscaledDeltaTime());
  });
}

AudioSystem::~AudioSystem() {
  runtime_.RemoveHook(hook_);
  if (!captureFile_.empty()) {
    if (WriteCaptureWav(captureFile_))
      Log::Infof("Audio: {:.1f} s of mixed sound written to {}", static_cast<double>(capture_.size()) / 2 / CaptureRate(), captureFile_);
    else
      Log::Errorf("Audio: the capture {} could not be written", captureFile_);
  }
  for (Voice& v : voices_)
    if (AudioSource* s = v.owner.Get()) s->voice_ = -1;
}

AudioSystem& AudioSystem::Of(Runtime& runtime) {
  if (auto* a = runtime.Find<AudioSystem>()) return *a;
  return runtime.Emplace<AudioSystem>(runtime, AudioOutput::Null);
}

AudioSystem& AudioSystem::Install(Runtime& runtime, AudioOutput output, int openAfterFrames) {
  runtime.Remove<AudioSystem>();  // closes the old device before the new one opens
  return runtime.Emplace<AudioSystem>(runtime, output, openAfterFrames);
}

bool AudioSystem::HasDevice() const {
  backend_->Settle();
  return backend_->open;
}
std::string AudioSystem::DriverName() const {
  backend_->Settle();
  return backend_->open ? backend_->driver : std::string();
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->With([&](Mixer& m) { m.SetMaster(master_); });
}

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->With([&](Mixer& m) { m.SetBusGain(AudioBus::Music, musicVolume_); });
}

// ---- clips --------------------------------------------------------------------------

std::shared_ptr<const AudioClip> AudioSystem::AddClip(AudioClip clip) {
  return AddShared(std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioSystem::AddShared(std::shared_ptr<const AudioClip> shared) {
  std::erase_if(clips_, [&](const auto& c) { return c->Name() == shared->Name(); });
  clips_.push_back(shared);
  return shared;
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->Name() == name) return c;
  return nullptr;
}

namespace {

// Rendering is the slow part, and a recipe file renders the same every time: one process keeps
// what each file's text rendered to, shared by every runtime (a test suite boots hundreds).
using Rendered = std::vector<std::shared_ptr<const AudioClip>>;
template <class Render>
std::optional<Rendered> RenderedFile(const std::string& path, std::string& error, Render render) {
  static std::mutex lock;
  static std::map<std::string, std::pair<std::string, Rendered>> cache;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.find(path);
  if (in && it != cache.end() && it->second.first == text) return it->second.second;
  auto clips = render(error);
  if (clips) cache[path] = {std::move(text), *clips};
  return clips;
}

// A file of recipes as clips that know their length and render their samples on first use.
template <class Recipe, class RenderFn>
std::optional<Rendered> DeferredClips(const std::string& path, std::string& error, RenderFn render) {
  return RenderedFile(path, error, [&](std::string& e) -> std::optional<Rendered> {
    auto recipes = Recipe::LoadFile(path, e);
    if (!recipes) return std::nullopt;
    Rendered out;
    for (Recipe& r : *recipes) {
      const std::size_t count = r.SampleCount();
      std::string name = r.name;
      out.push_back(std::make_shared<const AudioClip>(AudioClip::Deferred(
          std::move(name), count, 44100, [r = std::move(r), render] { return render(r); })));
    }
    return out;
  });
}

}  // namespace

bool AudioSystem::LoadRecipes(const std::string& path) {
  std::string error;
  auto clips = DeferredClips<SoundRecipe>(path, error, [](const SoundRecipe& r) { return r.SynthesizeSamples(); });
  if (!clips) {
    Log::Errorf("Audio: {}", error);
    return false;
  }
  AddRendered(*clips);
  return true;
}

bool AudioSystem::LoadSongs(const std::string& path) {
  std::string error;
  auto clips = DeferredClips<SongRecipe>(path, error, [](const SongRecipe& s) { return s.RenderSamples(); });
  if (!clips) {
    Log::Errorf("Audio: {}", error);
    return false;
  }
  AddRendered(*clips);
  return true;
}

void AudioSystem::AddRendered(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
  // An output that mixes renders now, behind the loading screen, never in the middle of play;
  // the silent output keeps them deferred and never renders at all.
  for (const auto& c : clips) {
    if (output_ != AudioOutput::Null) c->Pcm();
    AddShared(c);
  }
}

std::size_t AudioSystem::LibraryBytes() const {
  std::size_t bytes = 0;
  for (const auto& c : clips_)
    if (c->IsRendered()) bytes += c->Bytes();
  return bytes;
}

// ---- voices -----------------------------------------------------------------------

float AudioSystem::Vary(float spread) {
  if (spread <= 0) return 1;
  std::uniform_real_distribution<float> d(-spread, spread);
  return 1 + d(variation_);
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  PlayParams p;
  p.volume = volume;
  PlayOneShot(std::move(clip), p);
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
  if (clip && clip->SampleCount() > 0) Start(nullptr, std::move(clip), params, false, 0);
}

int AudioSystem::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int AudioSystem::FindSlot(int priority) {
  for (int i = 0; i < kVoices; ++i)
    if (!voices_[i].active) return i;
  // Full: the lowest priority below the new sound's gives way; at equal priority only a one-shot,
  // the one with the least left to play (the oldest of those).
  int slot = -1;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = voices_[i];
    if (v.priority > priority || (v.priority == priority && v.loop)) continue;
    if (slot < 0) {
      slot = i;
      continue;
    }
    const Voice& best = voices_[slot];
    const auto left = [](const Voice& x) { return x.loop ? 1e9 : x.clip->Length() - x.time; };
    if (v.priority != best.priority) {
      if (v.priority < best.priority) slot = i;
    } else if (left(v) != left(best) ? left(v) < left(best) : v.serial < best.serial) {
      slot = i;
    }
  }
  return slot;
}

int AudioSystem::Start(AudioSource* owner, std::shared_ptr<const AudioClip> clip, const PlayParams& params, bool loop,
                       double time) {
  const int slot = FindSlot(params.priority);
  if (slot < 0) {
    ++stats_.dropped;
    Log::Warningf("Audio: all {} voices hold sounds as important; \"{}\" is not played", kVoices, clip->Name());
    return -1;
  }
  if (voices_[slot].active) {
    ++stats_.stolen;
    Release(slot, kStealFade);
  }
  Voice& v = voices_[slot];
  v = Voice{};
  v.owner = Handle<AudioSource>(owner);
  v.clip = std::move(clip);
  v.time = time;
  v.volume = std::clamp(params.volume, 0.0f, 1.0f);
  v.variation = Vary(params.volumeVariation);
  v.pitch = std::clamp(params.pitch * Vary(params.pitchVariation), 0.25f, 4.0f);
  v.priority = params.priority;
  v.duck = params.duck;
  v.loop = loop;
  v.active = true;
  v.spatial = params.spatial;
  v.position = params.position;
  v.minDistance = params.minDistance;
  v.serial = ++serial_;
  Place(v);
  MixVoiceParams mp;
  mp.gain = v.gain;
  mp.pan = v.pan;
  mp.pitch = v.pitch;
  mp.loop = loop;
  mp.startSeconds = time;
  mp.duck = v.duck;
  backend_->With([&](Mixer& m) { m.Start(v.serial, v.clip, mp); });
  return slot;
}

void AudioSystem::Release(int voice, float fade) {
  if (voice < 0 || voice >= kVoices || !voices_[voice].active) return;
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get(); s && s->voice_ == voice) s->voice_ = -1;
  backend_->With([&](Mixer& m) { m.Stop(v.serial, fade); });
  v = Voice{};
}

void AudioSystem::Restart(int voice) {
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get()) v.loop = s->Loop();
  const std::uint64_t old = v.serial;
  v.serial = ++serial_;
  MixVoiceParams mp;
  mp.gain = v.gain;
  mp.pan = v.pan;
  mp.pitch = v.pitch;
  mp.loop = v.loop;
  mp.startSeconds = v.time;
  mp.duck = v.duck;
  backend_->With([&](Mixer& m) {
    m.Stop(old, 0.005f);
    m.Start(v.serial, v.clip, mp);
  });
}

void AudioSystem::VolumeChanged(int voice) {
  Voice& v = voices_[voice];
  if (AudioSource* s = v.owner.Get()) v.volume = s->Volume();
  SendLevels(v);
}

const AudioSystem::Voice* AudioSystem::VoiceOf(const AudioSource& source, int voice) const {
  if (voice < 0 || voice >= kVoices) return nullptr;
  const Voice& v = voices_[voice];
  return v.active && v.owner.Get() == &source ? &v : nullptr;
}

// ---- space ------------------------------------------------------------------------

void AudioSystem::SetListener(const Vec3& position, const Vec3& right) {
  listener_ = position;
  const float len = glm::length(right);
  listenerRight_ = len > 1e-6f ? right / len : Vec3(1, 0, 0);
}

void AudioSystem::SpatialGainPan(const Vec3& position, float minDistance, float& gain, float& pan) const {
  const Vec3 d = position - listener_;
  const float dist = glm::length(d);
  const float near = std::max(0.1f, minDistance);
  gain = dist <= near ? 1.0f : near / dist;
  // Pan by the side the sound is on, never fully to one ear, and less so when it is close.
  const float side = dist > 1e-4f ? glm::dot(d / dist, listenerRight_) : 0.0f;
  pan = std::clamp(side * 0.8f * std::min(1.0f, dist / near), -0.8f, 0.8f);
}

void AudioSystem::Place(Voice& v) {
  float gain = 1, pan = 0;
  if (v.spatial) {
    Vec3 at = v.position;
    if (AudioSource* s = v.owner.Get()) at = s->HasWorldPosition() ? s->WorldPosition() : s->GetTransform().Position();
    SpatialGainPan(at, v.minDistance, gain, pan);
  }
  v.gain = v.volume * v.variation * gain;
  v.pan = pan;
}

void AudioSystem::SendLevels(Voice& v) {
  const float gain = v.gain, pan = v.pan;
  Place(v);
  if (std::fabs(gain - v.gain) < 1e-5f && std::fabs(pan - v.pan) < 1e-4f) return;
  backend_->With([&](Mixer& m) { m.Set(v.serial, v.gain, v.pan); });
}

// ---- soundtrack -------------------------------------------------------------------

void AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, float fade) {
  if (!clip || clip->SampleCount() == 0 || clip == music_.clip) return;
  StopMusic(fade);
  music_.clip = std::move(clip);
  music_.serial = ++serial_;
  MixVoiceParams mp;
  mp.loop = true;
  mp.bus = AudioBus::Music;
  mp.fadeIn = std::max(0.004f, fade);
  backend_->With([&](Mixer& m) { m.Start(music_.serial, music_.clip, mp); });
}

void AudioSystem::StopMusic(float fade) {
  if (!music_.clip) return;
  backend_->With([&](Mixer& m) { m.Stop(music_.serial, std::max(kStopFade, fade)); });
  music_ = Music{};
}

// ---- frames -----------------------------------------------------------------------

void AudioSystem::Advance(double seconds) {
  if (const Camera* camera = Camera::Main(runtime_)) {
    const Transform& t = camera->GetTransform();
    SetListener(t.Position(), t.Right());
  }
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.active) continue;
    if (v.owner.IsSet() && !v.owner) {  // its source died without stopping
      Release(i);
      continue;
    }
    const double length = v.clip->Length();
    v.time += seconds * v.pitch;
    if (v.loop) {
      if (v.time >= length) v.time = std::fmod(v.time, length);
    } else if (v.time + 0.5 / v.clip->SampleRate() >= length) {
      // Half a sample of slack, so a clip of N frames' length ends after exactly N frames. The
      // mixer plays its last samples out by itself: no stop, no fade.
      if (AudioSource* s = v.owner.Get(); s && s->voice_ == i) s->voice_ = -1;
      v = Voice{};
      continue;
    }
    if (v.spatial) SendLevels(v);
  }
  if (output_ == AudioOutput::Capture) {
    captureDebt_ += seconds * backend_->mixer->SampleRate();
    const int frames = static_cast<int>(captureDebt_);
    captureDebt_ -= frames;
    if (frames > 0) {
      const std::size_t at = capture_.size();
      capture_.resize(at + 2 * static_cast<std::size_t>(frames));
      captureEffects_.resize(capture_.size());
      backend_->mixer->Render(capture_.data() + at, frames, captureEffects_.data() + at);
    }
  }
}

// ---- capture ----------------------------------------------------------------------

MixStats AudioSystem::MixerStats() const {
  if (output_ != AudioOutput::Capture) return {};
  return backend_->mixer->Stats();
}

float AudioSystem::MusicDuck() const { return output_ == AudioOutput::Capture ? backend_->mixer->DuckLevel() : 1.0f; }

int AudioSystem::CaptureRate() const { return backend_->mixer ? backend_->mixer->SampleRate() : kRate; }

bool AudioSystem::WriteCaptureWav(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const auto rate = static_cast<std::uint32_t>(CaptureRate());
  const auto dataBytes = static_cast<std::uint32_t>(capture_.size() * sizeof(std::int16_t));
  auto u32 = [&](std::uint32_t x) {
    const unsigned char b[4] = {static_cast<unsigned char>(x), static_cast<unsigned char>(x >> 8),
                                static_cast<unsigned char>(x >> 16), static_cast<unsigned char>(x >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](std::uint32_t x) {
    const unsigned char b[2] = {static_cast<unsigned char>(x), static_cast<unsigned char>(x >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(rate);
  u32(rate * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (float x : capture_) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))));
  return std::fclose(f) == 0;
}

}  // namespace engine
