/*
 * Turns requests for a kind of sound into playing sources. A request checks the sound switch,
 * takes an idle source from a shared pool, sets or clears its world position, then lets Play copy
 * the item's settings onto it. Awake gathers the items and loads missing clips, Installer ties the
 * record's gold and the game's events to those requests, and Update moves the sources that follow
 * an object. Music goes by clip name straight to the audio system, so stopping the pool leaves it
 * running.
 */
#include "game/player/AudioManager.hpp"

#include <algorithm>
#include <chrono>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/ActiveDescendants.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/player/AudioItem.hpp"

namespace coldsnap {

ENGINE_REGISTER_BEHAVIOUR(AudioManager);

namespace {
constexpr float kMenuFade = 2.0f;   // seconds: back to the menu loop after a level
constexpr float kLevelFade = 0.8f;  // into the level loop at the tap
}  // namespace

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& type) {
  type.Field("_recipes", &AudioManager::_recipes)
      .Field("_songs", &AudioManager::_songs)
      .Field("_menuMusic", &AudioManager::_menuMusic)
      .Field("_levelMusic", &AudioManager::_levelMusic)
      .Field("_bossMusic", &AudioManager::_bossMusic)
      .Field("_musicVolume", &AudioManager::_musicVolume);
}

void AudioManager::Installer(UserDataManager& userDataManager, GameEvents* gameEvents) {
  _userDataManager = &userDataManager;
  // The starting balance is taken before subscribing, so the first change is compared with what
  // the player already holds: from 100, a change to 120 sounds and a change to 80 does not.
  _gold = userDataManager.GetGold();
  engine::Runtime* runtime = &GetRuntime();  // outlives every scene, unlike this manager
  // Captures the runtime and not `this`, so the sink still has a valid target once this manager is
  // gone.
  userDataManager.SetMasterVolumeSink([runtime](float volume) { engine::AudioSystem::Of(*runtime).SetMasterVolume(volume); });
  userDataManager.OnUserGoldChanged.UnsubscribeAll(*this);  // a second injection replaces the first
  userDataManager.OnUserGoldChanged.Subscribe(*this, [this](std::int32_t gold) { OnGoldChanged(gold); });
  if (!gameEvents) return;
  gameEvents->OnLevelStarted.Subscribe(*this, [this](Level& level) { PlayLevelMusic(level.IsBossLevel()); });
  gameEvents->OnLevelCompleted.Subscribe(*this, [this](Level&, bool won) {
    // The result sound plays on the pool while the music fades separately, so the two overlap.
    PlayAudio(won ? AudioType::LevelWon : AudioType::LevelLost, false);
    PlayMenuMusic();
  });
  // The position is read once, when the event fires: the sound stays where the enemy froze and
  // follows nothing.
  gameEvents->OnEnemyFreezed.Subscribe(*this, [this](IHittable& enemy) {
    PlayAudioAt(AudioType::EnemyFrozen, enemy.GetTransform().Position());
  });
  // The gold for a shattered enemy pops up a moment after it breaks.
  gameEvents->OnEnemyDestroyed.Subscribe(*this, [this](IHittable&) {
    // The sound switch is read when the delayed call runs, so turning the sound off in between
    // silences the coin.
    Invoke(0.25f, [this] { PlayAudio(AudioType::CoinPop, false); });
  });
}

void AudioManager::Awake() {
  _audioSources.clear();
  // The order found here matters: FirstItem answers with the earliest item of a kind.
  for (AudioItem* item : ActiveDescendants::Of<AudioItem>(GetGameObject())) _audioItems.emplace_back(item);
  engine::AudioSystem& audio = engine::AudioSystem::Of(GetRuntime());
  const engine::Assets* assets = GetRuntime().Find<engine::Assets>();
  const std::string root = assets ? assets->Root() : engine::DataRoot::Get();
  bool missing = false;
  // One missing clip is enough to load the whole recipe file; an item with no clip name does not
  // count as missing.
  for (const auto& item : _audioItems)
    if (item && !item->AudioClip.empty() && !audio.FindClip(item->AudioClip)) missing = true;
  // Rendered once per run, when the first gameplay scene wakes (behind the loading screen).
  const auto began = std::chrono::steady_clock::now();
  bool rendered = false;
  if (missing && !_recipes.empty()) rendered |= audio.LoadRecipes(root + "/" + engine::Assets::FileName(_recipes));
  // The menu song stands for the whole set: if the library already has it, the song file is not
  // loaded again, and with no menu song named it is not loaded at all.
  if (!_songs.empty() && !_menuMusic.empty() && !audio.FindClip(_menuMusic))
    rendered |= audio.LoadSongs(root + "/" + engine::Assets::FileName(_songs));
  if (rendered) {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    engine::Log::Infof("AudioManager => sounds and songs rendered in {:.0f} ms, {:.1f} MB", took.count(),
                       static_cast<double>(audio.LibraryBytes()) / (1024.0 * 1024.0));
  }
  // Without a record IsAudioOn answers true, so the volume is then 1.
  audio.SetMasterVolume(IsAudioOn() ? 1.0f : 0.0f);
  audio.SetMusicVolume(_musicVolume);
  if (auto* ui = GetRuntime().Find<engine::UiSystem>())
    ui->OnButtonClicked().Subscribe(*this, [this] { PlayAudio(AudioType::UiTap, false); });
  PlayMenuMusic();
}

void AudioManager::Update() {
  // The predicate does the work as well as the filtering. A follower is dropped when its source is
  // gone or has finished, or when its target is gone, in which case the sound is stopped first;
  // otherwise the source moves to the target and the entry stays.
  std::erase_if(_followers, [](Follower& f) {
    engine::AudioSource* s = f.source.Get();
    if (!s || !s->IsPlaying()) return true;
    if (engine::Transform* t = f.target.Get()) {
      s->SetWorldPosition(t->Position());
      return false;
    }
    s->Stop();
    return true;
  });
}

bool AudioManager::IsAudioOn() const { return !_userDataManager || _userDataManager->GetSoundState(); }

AudioItem* AudioManager::FirstItem(AudioType type) const {
  for (const auto& item : _audioItems)
    if (item && item->AudioType == type) return item.Get();
  return nullptr;
}

// Writes every item setting each time, because a pooled source still carries those of its last
// sound; the rewind to 0 is there for the same reason. Position is the caller's job and has to be
// set before this call. A null item returns before the source is touched.
engine::AudioSource* AudioManager::Play(AudioItem* item, engine::AudioSource& source, bool loop) {
  if (!item) return nullptr;
  source.SetClip(item->Clip());
  source.SetVolume(item->Volume);
  source.SetLoop(loop);
  source.SetTime(0);
  source.SetPriority(item->Priority);
  source.SetVariation(item->VolumeVariation, item->PitchVariation);
  source.SetDuck(item->Duck);
  source.SetMinDistance(item->MinDistance);
  source.Play();
  return &source;
}

engine::AudioSource* AudioManager::PlayAudio(AudioType audioType, bool loop) {
  if (!IsAudioOn()) return nullptr;
  engine::AudioSource& source = GetAvailableSource();
  // A reused source may still have the position a PlayAudioAt gave it, which would place this
  // sound in the world.
  source.ClearWorldPosition();
  source.SetSpatial(false);
  return Play(FirstItem(audioType), source, loop);
}

engine::AudioSource* AudioManager::PlayRandomAudio(AudioType audioType, bool loop) {
  if (!IsAudioOn()) return nullptr;
  engine::AudioSource& source = GetAvailableSource();
  source.ClearWorldPosition();
  source.SetSpatial(false);
  std::vector<AudioItem*> kind;
  for (const auto& item : _audioItems)
    if (item && item->AudioType == audioType) kind.push_back(item.Get());
  if (kind.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three items give index 0, 1 or 2.
  return Play(kind[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kind.size())))], source, loop);
}

engine::AudioSource* AudioManager::PlayAudioAt(AudioType audioType, const engine::Vec3& position, bool loop) {
  if (!IsAudioOn()) return nullptr;
  engine::AudioSource& source = GetAvailableSource();
  source.SetWorldPosition(position);
  return Play(FirstItem(audioType), source, loop);
}

// PlayAudioAt places the sound for this frame and Update moves it from then on. A request that
// starts nothing adds no follower.
engine::AudioSource* AudioManager::PlayAudioOn(AudioType audioType, engine::Transform& target, bool loop) {
  engine::AudioSource* source = PlayAudioAt(audioType, target.Position(), loop);
  if (source) _followers.push_back({engine::Handle<engine::AudioSource>(source), engine::Handle<engine::Transform>(&target)});
  return source;
}

// Compares clips, not kinds: the clip comes from the kind's first item, and two kinds that share a
// clip stop together.
void AudioManager::StopAudio(AudioType audioType) {
  AudioItem* item = FirstItem(audioType);
  if (!item) return;
  const auto clip = item->Clip();
  for (const auto& s : _audioSources)
    if (s && s->Clip() == clip) s->Stop();
}

// Matches clips as StopAudio does, but also asks whether the source is playing, since an idle
// source keeps its last clip.
bool AudioManager::IsAudioPlaying(AudioType type) const {
  AudioItem* item = FirstItem(type);
  if (!item) return false;
  const auto clip = item->Clip();
  for (const auto& s : _audioSources)
    if (s && s->Clip() == clip && s->IsPlaying()) return true;
  return false;
}

// Acts on the pool alone: it neither writes the record's switch nor changes the master volume.
void AudioManager::SetAudioState(bool value) {
  if (value) return;
  for (const auto& s : _audioSources)
    if (s) s->Stop();
}

// Nothing reserves the source returned. It counts as idle until Play starts it, so two calls in a
// row without playing can give the same one.
engine::AudioSource& AudioManager::GetAvailableSource() {
  for (const auto& s : _audioSources)
    if (s && !s->IsPlaying()) return *s;
  engine::AudioSource& added = GetGameObject().AddComponent<engine::AudioSource>();
  _audioSources.emplace_back(added);
  return added;
}

void AudioManager::PlaySong(const std::string& name, float fade) {
  if (name.empty()) return;
  engine::AudioSystem& audio = engine::AudioSystem::Of(GetRuntime());
  // A name the library does not know leaves the current music playing.
  if (auto clip = audio.FindClip(name)) audio.PlayMusic(std::move(clip), fade);
}

void AudioManager::PlayMenuMusic() { PlaySong(_menuMusic, kMenuFade); }

// With no boss song named, a boss level uses the ordinary level loop.
void AudioManager::PlayLevelMusic(bool boss) { PlaySong(boss && !_bossMusic.empty() ? _bossMusic : _levelMusic, kLevelFade); }

void AudioManager::OnGoldChanged(int gold) {
  if (gold > _gold) PlayAudio(AudioType::GoldCount, false);
  // Stored on a fall as well, so the next rise is measured from the lower balance: 100 to 80 is
  // silent, then 80 to 90 sounds.
  _gold = gold;
}

}  // namespace coldsnap
