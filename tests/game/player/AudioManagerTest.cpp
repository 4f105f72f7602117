/*
 * Checks that the audio manager plays, loops, stops and places sounds, reuses its sources, obeys
 * the player's sound switch and changes the music with the level. Each test builds a small scene
 * whose manager is injected before it wakes, then plays sounds or raises the events it listens to.
 * Time passes only through the runtime's frames, so a sound ends or follows its target when enough
 * of them have run.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/Level.hpp"
#include "game/player/AudioItem.hpp"
#include "game/player/AudioManager.hpp"
#include "tests/game/core/TempDir.hpp"
#include "tests/support/TestRun.hpp"

namespace coldsnap::test {
namespace {

// An audio manager with one item per kind over the game's synthesised clips, injected from the
// run's containers (the record, the scene's events) and woken afterwards, as the game does it.
struct AudioScene {
  // The sound state is stored before the manager exists, so it wakes with the right setting. The
  // root stays inactive until its items are in place and injection is done; otherwise the manager
  // would wake without the record and the events it needs.
  explicit AudioScene(bool soundOn) {
    user->SetSoundState(soundOn);
    auto& root = rt.ActiveScene().CreateObject("AudioManager");
    root.SetActive(false);
    manager = &root.AddComponent<AudioManager>();
    for (auto [type, clip] : {std::pair{AudioType::FireShoot, "FireShoot"}, std::pair{AudioType::FrostExplosion, "FrostExplosion"},
                              std::pair{AudioType::FrostBeam, "FrostBeam"}, std::pair{AudioType::GoldCount, "GoldCount"}}) {
      auto& item = rt.ActiveScene().CreateObject(clip, &root.GetTransform()).AddComponent<AudioItem>();
      item.AudioType = type;
      item.AudioClip = clip;
      // Half volume differs from a full 1, so a test can tell that the item's volume reached the
      // source.
      item.Volume = 0.5f;
    }
    run.project.BindInstance(*user);
    run.SceneContainer(rt.ActiveScene()).BindInstance(events);
    run.Inject(root);
    root.SetActive(true);
  }
  TestRun run;
  TempDir dir;
  engine::Runtime rt;
  // Declaration order matters here: the preferences need the directory above, and the record below
  // needs the preferences.
  std::unique_ptr<engine::Preferences> prefs = std::make_unique<engine::Preferences>(dir.File("prefs.json"));
  std::unique_ptr<UserDataManager> user = std::make_unique<UserDataManager>(*prefs);
  GameEvents events;
  AudioManager* manager = nullptr;
  engine::LogCapture log;
};

TEST(AudioManager, EveryKindHasASynthesisedClipAndTheBeamLoops) {
  AudioScene s(true);
  ASSERT_EQ(s.manager->AudioItems().size(), 4u);
  for (const auto& item : s.manager->AudioItems()) {
    ASSERT_TRUE(item->Clip()) << item->AudioClip;
    EXPECT_GT(item->Clip()->Length(), 0.1f);
    // The peak shows that the synthesised clip holds real signal and is not just silence of the
    // right length.
    EXPECT_GT(item->Clip()->Peak(), 0.2f);
  }
  engine::AudioSource* beam = s.manager->PlayAudio(AudioType::FrostBeam, true);
  ASSERT_NE(beam, nullptr);
  EXPECT_TRUE(beam->Loop());
  EXPECT_FLOAT_EQ(beam->Volume(), 0.5f);
  for (int i = 0; i < 300; ++i) s.rt.Frame(1.0f / 60);  // 5 s: longer than the clip
  EXPECT_TRUE(s.manager->IsAudioPlaying(AudioType::FrostBeam));
  s.manager->StopAudio(AudioType::FrostBeam);
  // Stopping a kind that is no longer playing must do no harm.
  s.manager->StopAudio(AudioType::FrostBeam);
  EXPECT_FALSE(s.manager->IsAudioPlaying(AudioType::FrostBeam));
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(s.rt).MasterVolume(), 1);
}

// Shots start 0.05 s apart and are still sounding when the next begins, so each needs its own
// source: three plus the looping beam make 4. After 1.5 s more the shots have ended, and a new one
// takes an idle source, leaving the count at 4.
TEST(AudioManager, PoolGrowsToTheMostSoundsAtOnceAndReusesFinishedSources) {
  AudioScene s(true);
  s.manager->PlayAudio(AudioType::FrostBeam, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(s.manager->PlayAudio(AudioType::FireShoot, false), nullptr);
    s.rt.Frame(0.05f);
  }
  EXPECT_EQ(s.manager->SourceCount(), 4u) << "beam plus three overlapping shots";
  for (int i = 0; i < 30; ++i) s.rt.Frame(0.05f);  // the shots are over, the beam goes on
  engine::AudioSource* again = s.manager->PlayAudio(AudioType::FireShoot, false);
  EXPECT_EQ(s.manager->SourceCount(), 4u);
  EXPECT_TRUE(again->IsPlaying());
  EXPECT_EQ(s.manager->PlayAudio(AudioType::None, false), nullptr) << "no item of that kind";
  EXPECT_EQ(s.manager->SourceCount(), 4u) << "an idle source was taken and stays idle";
  s.manager->SetAudioState(false);
  // Turning the audio state off stops even a looping sound, which would not end by itself.
  EXPECT_FALSE(s.manager->IsAudioPlaying(AudioType::FrostBeam));
}

// With the switch off a play request returns null and takes no source, so the count stays at the
// beam's 1. Stopping still has to work, or a loop begun earlier could not be ended. The second
// scene covers a game that starts with sound already off.
TEST(AudioManager, SoundOffStartsNothingButStillStops) {
  AudioScene s(true);
  s.manager->PlayAudio(AudioType::FrostBeam, true);
  s.user->SetSoundState(false);
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(s.rt).MasterVolume(), 0) << "the switch reaches the master volume";
  EXPECT_EQ(s.manager->PlayAudio(AudioType::FireShoot, false), nullptr);
  EXPECT_EQ(s.manager->PlayRandomAudio(AudioType::FireShoot, false), nullptr);
  EXPECT_EQ(s.manager->SourceCount(), 1u);
  s.manager->StopAudio(AudioType::FrostBeam);
  EXPECT_FALSE(s.manager->IsAudioPlaying(AudioType::FrostBeam));
  AudioScene off(false);
  EXPECT_FLOAT_EQ(engine::AudioSystem::Of(off.rt).MasterVolume(), 0);
}

// The manager scores the scene from its events, and plays sounds where they happen.
TEST(AudioManager, SoundtrackFollowsTheLevelAndSoundsComeFromTheirPlace) {
  AudioScene s(true);
  engine::AudioSystem& audio = engine::AudioSystem::Of(s.rt);
  ASSERT_TRUE(audio.CurrentMusic());
  EXPECT_EQ(audio.CurrentMusic()->Name(), "MenuTheme") << "the menus have their loop from the scene's start";
  GameEvents& events = s.events;
  auto& levelObject = s.rt.ActiveScene().CreateObject("Level");
  // The bare level is needed just as the argument of the events.
  Level& level = levelObject.AddComponent<Level>();
  events.OnLevelStarted.Invoke(level);
  EXPECT_EQ(audio.CurrentMusic()->Name(), "LevelTheme");
  s.manager->PlayLevelMusic(true);
  EXPECT_EQ(audio.CurrentMusic()->Name(), "BossTheme");
  events.OnLevelCompleted.Invoke(level, false);
  EXPECT_EQ(audio.CurrentMusic()->Name(), "MenuTheme") << "back to the menu loop after the level";

  // Gold counts up with a sound; gold spent makes none.
  s.user->AddGold(30);
  EXPECT_TRUE(s.manager->IsAudioPlaying(AudioType::GoldCount));
  // One second lets the counting sound finish; otherwise the check after spending would still find
  // the first one playing.
  for (int i = 0; i < 60; ++i) s.rt.Frame(1.0f / 60);
  s.user->AddGold(-10);
  EXPECT_FALSE(s.manager->IsAudioPlaying(AudioType::GoldCount));

  // A sound at a place: the source is spatial there, and a follower moves with its target.
  engine::AudioSource* step = s.manager->PlayAudioAt(AudioType::FrostExplosion, {5, 0, 2});
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->Spatial());
  EXPECT_EQ(step->WorldPosition(), engine::Vec3(5, 0, 2));
  EXPECT_EQ(step->Priority(), 0);
  auto& heli = s.rt.ActiveScene().CreateObject("Heli");
  engine::AudioSource* rotor = s.manager->PlayAudioOn(AudioType::FrostBeam, heli.GetTransform(), true);
  ASSERT_NE(rotor, nullptr);
  heli.GetTransform().SetPosition({0, 10, -20});
  // The follower takes over its target's position during a frame, so moving the target is not
  // enough by itself.
  s.rt.Frame(1.0f / 60);
  EXPECT_EQ(rotor->WorldPosition(), engine::Vec3(0, 10, -20));
  s.rt.ActiveScene().Destroy(heli);
  // Frames have to run after the destruction for the manager to notice that the target is gone and
  // stop the looping rotor.
  s.rt.Frame(1.0f / 60);
  s.rt.Frame(1.0f / 60);
  EXPECT_FALSE(rotor->IsPlaying()) << "the sound goes with its target";
  // A plain PlayAudio on a reused source is not left at the old place.
  engine::AudioSource* plain = s.manager->PlayAudio(AudioType::FireShoot, false);
  EXPECT_FALSE(plain->Spatial());
}

}  // namespace
}  // namespace coldsnap::test
