#include "game/player/AudioManager.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/ActiveDescendants.hpp"
#include "game/player/AudioItem.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(AudioManager);

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& type) { type.Field("_recipes", &AudioManager::_recipes); }

void AudioManager::Installer(UserDataManager& userDataManager) {
  _userDataManager = &userDataManager;
  engine::Runtime* runtime = &GetRuntime();  // outlives every scene, unlike this manager
  userDataManager.SetMasterVolumeSink([runtime](float volume) { engine::AudioSystem::Of(*runtime).SetMasterVolume(volume); });
}

void AudioManager::Awake() {
  _audioSources.clear();
  for (AudioItem* item : ActiveDescendants::Of<AudioItem>(GetGameObject())) _audioItems.emplace_back(item);
  engine::AudioSystem& audio = engine::AudioSystem::Of(GetRuntime());
  bool missing = false;
  for (const auto& item : _audioItems)
    if (item && !item->AudioClip.empty() && !audio.FindClip(item->AudioClip)) missing = true;
  if (missing && !_recipes.empty()) {
    const engine::Assets* assets = GetRuntime().Find<engine::Assets>();
    const std::string root = assets ? assets->Root() : engine::DataRoot::Get();
    audio.LoadRecipes(root + "/" + engine::Assets::FileName(_recipes));
  }
  audio.SetMasterVolume(IsAudioOn() ? 1.0f : 0.0f);
}

bool AudioManager::IsAudioOn() const { return !_userDataManager || _userDataManager->GetSoundState(); }

AudioItem* AudioManager::FirstItem(AudioType type) const {
  for (const auto& item : _audioItems)
    if (item && item->AudioType == type) return item.Get();
  return nullptr;
}

engine::AudioSource* AudioManager::Play(AudioItem* item, engine::AudioSource& source, bool loop) {
  if (!item) return nullptr;
  source.SetClip(item->Clip());
  source.SetVolume(item->Volume);
  source.SetLoop(loop);
  source.SetTime(0);
  source.Play();
  return &source;
}

engine::AudioSource* AudioManager::PlayAudio(AudioType audioType, bool loop) {
  if (!IsAudioOn()) return nullptr;
  engine::AudioSource& source = GetAvailableSource();
  return Play(FirstItem(audioType), source, loop);
}

engine::AudioSource* AudioManager::PlayRandomAudio(AudioType audioType, bool loop) {
  if (!IsAudioOn()) return nullptr;
  engine::AudioSource& source = GetAvailableSource();
  std::vector<AudioItem*> kind;
  for (const auto& item : _audioItems)
    if (item && item->AudioType == audioType) kind.push_back(item.Get());
  if (kind.empty()) return nullptr;
  return Play(kind[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kind.size())))], source, loop);
}

void AudioManager::StopAudio(AudioType audioType) {
  AudioItem* item = FirstItem(audioType);
  if (!item) return;
  const auto clip = item->Clip();
  for (const auto& s : _audioSources)
    if (s && s->Clip() == clip) s->Stop();
}

bool AudioManager::IsAudioPlaying(AudioType type) const {
  AudioItem* item = FirstItem(type);
  if (!item) return false;
  const auto clip = item->Clip();
  for (const auto& s : _audioSources)
    if (s && s->Clip() == clip && s->IsPlaying()) return true;
  return false;
}

void AudioManager::SetAudioState(bool value) {
  if (value) return;
  for (const auto& s : _audioSources)
    if (s) s->Stop();
}

engine::AudioSource& AudioManager::GetAvailableSource() {
  for (const auto& s : _audioSources)
    if (s && !s->IsPlaying()) return *s;
  engine::AudioSource& added = GetGameObject().AddComponent<engine::AudioSource>();
  _audioSources.emplace_back(added);
  return added;
}

}  // namespace coldsnap
