#pragma once
// Plays and stops the game's sounds by kind. Each kind's clip is declared by an AudioItem below the
// manager; sounds play on a pool of audio sources on the manager's own object, which grows to the
// largest number of sounds playing at once and never shrinks. With the sound switch off nothing
// starts (and the master volume is 0, so the soundtrack is silent too).
//
// It also scores the scene: the menu loop while the menus show, the level loop (or the boss loop)
// from the tap that starts a level, and the sounds that follow from the game's events: a button
// tap, gold counting up, a coin for each shattered enemy, an enemy frozen solid, a level won or lost.
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/AudioType.hpp"

namespace engine {
class AudioSource;
class Transform;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class AudioItem;
class GameEvents;
class UserDataManager;

class AudioManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioManager>& type);
  // The record's sound switch also drives the master volume from now on; the events score the scene.
  void Installer(UserDataManager& userDataManager, GameEvents* gameEvents = nullptr);

  // The record's sound switch (on without a record).
  bool IsAudioOn() const;
  // The source now playing the first item of `audioType`, or nullptr (sound off, or no such item).
  engine::AudioSource* PlayAudio(AudioType audioType, bool loop);
  // As PlayAudio, with a uniformly random item of the kind.
  engine::AudioSource* PlayRandomAudio(AudioType audioType, bool loop);
  // As PlayAudio, heard from `position` in the world (panned and quieter with distance).
  engine::AudioSource* PlayAudioAt(AudioType audioType, const engine::Vec3& position, bool loop = false);
  // As PlayAudioAt, following `target` while it plays; stops when the target goes.
  engine::AudioSource* PlayAudioOn(AudioType audioType, engine::Transform& target, bool loop);
  // Stops every source holding the kind's clip (clips are matched by identity), fading it out.
  void StopAudio(AudioType audioType);
  bool IsAudioPlaying(AudioType type) const;
  // false stops every source in the pool; true does nothing.
  void SetAudioState(bool value);
  // The first idle source of the pool, or a new one added to it.
  engine::AudioSource& GetAvailableSource();

  // The soundtrack: the menu loop, or the level's loop (the boss loop on a boss level).
  void PlayMenuMusic();
  void PlayLevelMusic(bool boss);

  std::size_t SourceCount() const { return _audioSources.size(); }
  const std::vector<engine::Handle<AudioItem>>& AudioItems() const { return _audioItems; }

  void Awake() override;
  void Update() override;

  // Authored: the synthesised clip recipes and songs, loaded into the audio library when a clip is
  // missing; the songs for the menus, the levels and the boss levels; the soundtrack's level.
  std::string _recipes = "Audio/GameSounds";
  std::string _songs = "Audio/Music";
  std::string _menuMusic = "MenuTheme";
  std::string _levelMusic = "LevelTheme";
  std::string _bossMusic = "BossTheme";
  float _musicVolume = 0.35f;

 private:
  AudioItem* FirstItem(AudioType type) const;
  engine::AudioSource* Play(AudioItem* item, engine::AudioSource& source, bool loop);
  void PlaySong(const std::string& name, float fade);
  void OnGoldChanged(int gold);

  UserDataManager* _userDataManager = nullptr;
  std::vector<engine::Handle<AudioItem>> _audioItems;
  std::vector<engine::Handle<engine::AudioSource>> _audioSources;
  struct Follower {
    engine::Handle<engine::AudioSource> source;
    engine::Handle<engine::Transform> target;
  };
  std::vector<Follower> _followers;
  int _gold = 0;
};

}  // namespace coldsnap
