#pragma once
// Plays and stops the game's few sounds by kind. Each kind's clip is declared by an AudioItem
// below the manager; sounds play on a pool of audio sources on the manager's own object, which
// grows to the largest number of sounds playing at once and never shrinks. With the sound switch
// off nothing starts.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/AudioType.hpp"

namespace engine {
class AudioSource;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class AudioItem;
class UserDataManager;

class AudioManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioManager>& type);
  // The record's sound switch also drives the master volume from now on.
  void Installer(UserDataManager& userDataManager);

  // The record's sound switch (on without a record).
  bool IsAudioOn() const;
  // The source now playing the first item of `audioType`, or nullptr (sound off, or no such item).
  engine::AudioSource* PlayAudio(AudioType audioType, bool loop);
  // As PlayAudio, with a uniformly random item of the kind.
  engine::AudioSource* PlayRandomAudio(AudioType audioType, bool loop);
  // Stops every source holding the kind's clip (clips are matched by identity).
  void StopAudio(AudioType audioType);
  bool IsAudioPlaying(AudioType type) const;
  // false stops every source in the pool; true does nothing.
  void SetAudioState(bool value);
  // The first idle source of the pool, or a new one added to it.
  engine::AudioSource& GetAvailableSource();

  std::size_t SourceCount() const { return _audioSources.size(); }
  const std::vector<engine::Handle<AudioItem>>& AudioItems() const { return _audioItems; }

  void Awake() override;

  // Authored: the synthesised clip recipes, loaded into the audio library when a clip is missing.
  std::string _recipes = "Audio/GameSounds";

 private:
  AudioItem* FirstItem(AudioType type) const;
  engine::AudioSource* Play(AudioItem* item, engine::AudioSource& source, bool loop);

  UserDataManager* _userDataManager = nullptr;
  std::vector<engine::Handle<AudioItem>> _audioItems;
  std::vector<engine::Handle<engine::AudioSource>> _audioSources;
};

}  // namespace coldsnap
