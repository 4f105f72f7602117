/*
 * Exposes an audio entry's authored values to the engine and finds its clip by name when first
 * asked.
 */
#include "game/player/AudioItem.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/runtime/Runtime.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(AudioItem);

void AudioItem::Describe(engine::TypeBuilder<AudioItem>& type) {
  type.Field("AudioType", &AudioItem::AudioType).Field("AudioClip", &AudioItem::AudioClip).Field("Volume", &AudioItem::Volume)
      .Field("Priority", &AudioItem::Priority)
      .Field("VolumeVariation", &AudioItem::VolumeVariation)
      .Field("PitchVariation", &AudioItem::PitchVariation)
      .Field("Duck", &AudioItem::Duck)
      .Field("MinDistance", &AudioItem::MinDistance);
}

std::shared_ptr<const engine::AudioClip> AudioItem::Clip() {
  // An empty name never reaches the library. A found clip is kept and shared with callers, while a
  // failed search leaves _clip null, so the next call searches again.
  if (!_clip && !AudioClip.empty()) _clip = engine::AudioSystem::Of(GetRuntime()).FindClip(AudioClip);
  return _clip;
}

}  // namespace coldsnap
