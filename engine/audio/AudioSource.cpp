/*
 * Plays one clip at a time through the runtime's AudioSystem, tracking it by the index voice_.
 * Play resolves the clip, copies the settings into PlayParams and starts a voice; the setters and
 * Stop touch the system only while that voice is still this source's own. startTime_ holds a
 * position set while idle, and the next Play that starts a voice uses it up.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/assets/Reflect.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clipName_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnEnable_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("spatial", &AudioSource::spatial_)
      .Field("priority", &AudioSource::priority_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
  // Clears the authored name so that Play can't look it up again after a null clip is set.
  clipName_.clear();
  startTime_ = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (IsPlaying()) AudioSystem::Of(GetRuntime()).VolumeChanged(voice_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (IsPlaying()) AudioSystem::Of(GetRuntime()).Restart(voice_);
}

void AudioSource::Play() {
  AudioSystem& audio = AudioSystem::Of(GetRuntime());
  // A name is looked up once and the clip kept; after a failed lookup the next Play tries, and
  // warns, again.
  if (!clip_ && !clipName_.empty()) {
    clip_ = audio.FindClip(clipName_);
    if (!clip_) Log::Warningf("AudioSource on {}: no clip named \"{}\"", Name(), clipName_);
  }
  if (!clip_ || clip_->SampleCount() == 0) return;
  volume_ = std::clamp(volume_, 0.0f, 1.0f);  // authored data skips the setter
  if (IsPlaying()) audio.Release(voice_);
  const double start = std::clamp(static_cast<double>(startTime_), 0.0, static_cast<double>(clip_->Length()));
  startTime_ = 0;
  PlayParams p;
  p.volume = volume_;
  p.pitch = pitch_;
  p.volumeVariation = volumeVariation_;
  p.pitchVariation = pitchVariation_;
  p.priority = priority_;
  p.duck = duck_;
  p.spatial = spatial_;
  p.position = WorldPosition();
  p.minDistance = minDistance_;
  voice_ = audio.Start(this, clip_, p, loop_, start);
}

void AudioSource::Stop() {
  if (IsPlaying()) AudioSystem::Of(GetRuntime()).Release(voice_);
  voice_ = -1;
}

bool AudioSource::IsPlaying() const {
  if (voice_ < 0) return false;
  const AudioSystem* audio = GetRuntime().Find<AudioSystem>();
  // voice_ can outlive its playback, so the system is asked whether the voice still belongs to
  // this source.
  return audio && audio->VoiceOf(*this, voice_);
}

float AudioSource::Time() const {
  if (voice_ >= 0)
    if (const AudioSystem* audio = GetRuntime().Find<AudioSystem>())
      if (const auto* v = audio->VoiceOf(*this, voice_)) return static_cast<float>(v->time);
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip, including a name not yet looked up, the length is 0 and the time clamps to 0.
  const float length = clip_ ? clip_->Length() : 0.0f;
  const float t = std::clamp(seconds, 0.0f, length);
  if (IsPlaying()) {
    AudioSystem& audio = AudioSystem::Of(GetRuntime());
    audio.voices_[voice_].time = t;
    audio.Restart(voice_);
  } else {
    startTime_ = t;
  }
}

void AudioSource::OnEnable() {
  // The authored "playOnAwake" key sets this flag, so the clip starts on each enable, not just the
  // first.
  if (playOnEnable_) Play();
}
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
