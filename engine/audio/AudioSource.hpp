#pragma once
// Plays a clip from a scene object: volume, loop, Play/Stop, IsPlaying and the playback time.
// A source plays on one voice of the AudioSystem; it stops when disabled or destroyed.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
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

  // Starts the clip from Time() (0 unless set before); restarts it if already playing.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip. Setting it while playing seeks; before Play it sets where Play starts.
  float Time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // "clip" (a clip name in the AudioSystem's library, looked up when first played), "volume",
  // "loop", "playOnAwake" (plays each time it is enabled; off unless authored).
  static void Describe(TypeBuilder<AudioSource>& type);

 private:
  friend class AudioSystem;
  std::shared_ptr<const AudioClip> clip_;
  std::string clipName_;  // authored; resolved on Play
  float volume_ = 1;
  bool loop_ = false;
  bool playOnEnable_ = false;
  float startTime_ = 0;
  int voice_ = -1;
};

}  // namespace engine
