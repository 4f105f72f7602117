#pragma once
// Declares one clip of the audio manager: the kind it answers to, the sound and its volume. Lives on
// a child of the AudioManager's object.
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

 private:
  std::shared_ptr<const engine::AudioClip> _clip;
};

}  // namespace coldsnap
