#pragma once
// Plays a clip from a scene object: volume, pitch, loop, Play/Stop, IsPlaying and the playback
// time. A source plays on one voice of the AudioSystem; it stops (with a short fade) when
// disabled or destroyed. A spatial source is heard from where it is (its object, or a world
// position set on it) relative to the listener.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

template <class T> class TypeBuilder;

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);  // stops what was playing
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  // Taken at the next Play: the playback rate (1 = as recorded), and the spreads each play picks
  // its volume and pitch factors from ([1 - v, 1 + v]).
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  void SetVariation(float volume, float pitch) { volumeVariation_ = volume, pitchVariation_ = pitch; }
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }  // higher keeps its voice in a full pool
  void SetDuck(float duck) { duck_ = duck; }                // 0..1: how far the soundtrack dips
  // Spatial: heard from the object's place (or the world position, when one is set).
  bool Spatial() const { return spatial_; }
  void SetSpatial(bool spatial) { spatial_ = spatial; }
  void SetWorldPosition(const Vec3& position) { worldPosition_ = position, spatial_ = true; }
  void ClearWorldPosition() { worldPosition_.reset(); }
  bool HasWorldPosition() const { return worldPosition_.has_value(); }
  Vec3 WorldPosition() const { return worldPosition_.value_or(Vec3(0.0f)); }
  void SetMinDistance(float metres) { minDistance_ = metres; }

  // Starts the clip from Time() (0 unless set before); restarts it if already playing.
  void Play();
  void Stop();  // fades out over AudioSystem::kStopFade
  bool IsPlaying() const;
  // Seconds into the clip. Setting it while playing seeks; before Play it sets where Play starts.
  float Time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // "clip" (a clip name in the AudioSystem's library, looked up when first played), "volume",
  // "loop", "playOnAwake" (plays each time it is enabled; off unless authored), "pitch",
  // "spatial", "priority".
  static void Describe(TypeBuilder<AudioSource>& type);

 private:
  friend class AudioSystem;
  std::shared_ptr<const AudioClip> clip_;
  std::string clipName_;  // authored; resolved on Play
  float volume_ = 1;
  bool loop_ = false;
  bool playOnEnable_ = false;
  float pitch_ = 1;
  float volumeVariation_ = 0, pitchVariation_ = 0;
  int priority_ = 0;
  float duck_ = 0;
  bool spatial_ = false;
  std::optional<Vec3> worldPosition_;
  float minDistance_ = 3;
  float startTime_ = 0;
  int voice_ = -1;
};

}  // namespace engine
