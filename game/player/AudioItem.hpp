#pragma once
// Declares one clip of the audio manager: the kind it answers to, the sound and its volume, and how
// it plays: its priority for a voice, the random spread of each play's volume and pitch, how far
// the soundtrack dips under it, and up to what distance it is heard at full level. Lives on a
// child of the AudioManager's object.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/AudioType.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class AudioItem : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioItem>& type);

  // The clip named `AudioClip` in the audio library, looked up on first use; null when the library
  // has none of that name.
  std::shared_ptr<const engine::AudioClip> Clip();

  coldsnap::AudioType AudioType = coldsnap::AudioType::None;
  std::string AudioClip;  // clip name in the audio library
  float Volume = 1;       // 0..1
  int Priority = 0;       // a full voice pool gives way to higher priorities
  float VolumeVariation = 0;  // each play's volume factor lies in [1 - v, 1 + v]
  float PitchVariation = 0;   // likewise its pitch
  float Duck = 0;             // 0..1: how far the soundtrack dips while it plays
  float MinDistance = 4;      // metres heard at full level, when played at a place

 private:
  std::shared_ptr<const engine::AudioClip> _clip;
};

}  // namespace coldsnap
