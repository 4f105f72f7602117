// The game's real mixed output, captured sample by sample: the splash and three seconds of the
// menu, a tap into level 14 (two fight stages and the helicopter exit), the beam held a second and let go, then the built-in player wins the
// level through the reward screen to the next menu, and the sound is switched off. With
// COLDSNAP_AUDIO_REPORT=DIR the run also leaves session.wav, fight-spectrogram.png (ten seconds
// of the fight) and figures.txt there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioAnalysis.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/autoplay/AutoplayPlayer.hpp"
#include "game/core/GameBoot.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/AudioItem.hpp"
#include "game/player/AudioManager.hpp"
#include "tests/game/core/TempDir.hpp"

namespace coldsnap {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Session {
  Session() {
    auto& app = runtime.Emplace<engine::Application>(runtime, true, dir.Path());
    runtime.Emplace<engine::Preferences>(app.PreferencesPath()).SetInt("_levelIndex", 13);
    audio = &engine::AudioSystem::Install(runtime, engine::AudioOutput::Capture);
    audio->SeedVariation(22);
  }

  static AudioManager* Manager() {
    engine::Container* c = ManagerInstaller::MainContainer();
    return c ? c->Resolve<AudioManager>() : nullptr;
  }
  std::string Music() const { return audio->CurrentMusic() ? audio->CurrentMusic()->Name() : std::string(); }
  std::size_t Now() const { return audio->Captured().size() / 2; }  // frames captured so far

  test::TempDir dir;
  engine::Runtime runtime;
  engine::AudioSystem* audio = nullptr;
};

// RMS of frames [a, b) of a stereo capture.
double Rms(const std::vector<float>& s, std::size_t a, std::size_t b) {
  double sum = 0;
  for (std::size_t i = 2 * a; i < 2 * b && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? std::sqrt(sum / static_cast<double>(2 * (b - a))) : 0.0;
}

TEST(SoundCapture, ALevelAsAPlayerHearsIt) {
  Session s;
  engine::LogCapture log;
  auto& input = s.runtime.Emplace<engine::Input>(s.runtime);
  auto* finger = &input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}));
  ASSERT_TRUE(GameBoot::Start(s.runtime, engine::AppOptions{}));
  const int rate = s.audio->CaptureRate();
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) s.runtime.Frame(kFrame);
  };
  std::size_t levelFrom = 0, levelTo = 0, menuFrom = 0;
  for (int i = 0; i < 60 * 5 && !menuFrom; ++i) {
    s.runtime.Frame(kFrame);
    if (s.Music() == "MenuTheme") menuFrom = s.Now();
  }
  run(3);  // a player looking at the menu
  const std::size_t menuTo = s.Now();
  finger->PressAt({270, 480});
  run(kFrame);
  finger->Release();
  run(0.3f);
  levelFrom = s.Now();
  // The beam held for a second before the enemies come near, then let go.
  finger->PressAt({270, 480});
  run(1.0f);
  AudioManager* manager = Session::Manager();
  ASSERT_TRUE(manager && manager->IsAudioPlaying(AudioType::FrostBeam));
  finger->Release();
  run(kFrame);
  ASSERT_FALSE(manager->IsAudioPlaying(AudioType::FrostBeam));
  const std::size_t beamStop = s.Now() - static_cast<std::size_t>(kFrame * rate);  // released a frame ago
  run(0.1f);  // the stop's fade heard out: the built-in player fights a started level at once

  // The built-in player wins the level from here, through the reward screen to the next menu.
  s.runtime.Emplace<AutoplayPlayer>(s.runtime, AutoplayPlayer::Mode::Win);
  std::string music = s.Music();
  for (int i = 0; i < 60 * 90 && !(levelTo && s.Now() > levelTo + 4u * rate); ++i) {
    s.runtime.Frame(kFrame);
    const std::string now = s.Music();
    if (now != music && now == "MenuTheme" && !levelTo) levelTo = s.Now();
    music = now;
  }
  ASSERT_GT(levelFrom, menuFrom) << "the menu loop, then the level loop at the tap";
  ASSERT_GT(levelTo, levelFrom) << "the level was won and the menus came back";
  const std::vector<float> session = s.audio->Captured();

  // Sound off through the record, as the settings switch does it: silence within the 20 ms glide.
  const std::size_t off = s.Now();
  Session::Manager()->SetAudioState(false);
  ManagerInstaller::MainContainer()->Resolve<UserDataManager>()->SetSoundState(false);
  for (int i = 0; i < 30; ++i) s.runtime.Frame(kFrame);
  const auto& all = s.audio->Captured();
  const engine::Loudness afterSwitch = engine::MeasureLoudness(all, off + static_cast<std::size_t>(0.03 * rate));
  EXPECT_EQ(afterSwitch.peakDb, -200) << "the switch gives digital silence";

  // Nothing clipped, and the sum never even needed the limiter.
  const engine::Loudness whole = engine::MeasureLoudness(session);
  EXPECT_EQ(whole.clipped, 0u);
  EXPECT_LT(s.audio->MixerStats().peakBeforeLimiter, 1.0f);
  // Nothing cut off: no voice taken from a playing sound, none refused, every stop faded.
  EXPECT_EQ(s.audio->PoolStats().stolen, 0u);
  EXPECT_EQ(s.audio->PoolStats().dropped, 0u);
  EXPECT_EQ(s.audio->MixerStats().stoppedAbruptly, 0u);
  // The menus are not silent: the menu loop plays from the first gameplay scene on.
  const std::size_t menuFrames = menuTo - menuFrom;
  EXPECT_LT(engine::SilenceShare(session, rate, 0.05, -60, menuFrom, menuFrames), 0.02);
  EXPECT_GT(engine::MeasureLoudness(session, menuFrom, menuFrames).rmsDb, -40);
  // The beam's stop fades: just after the release most of it is still heard, 40 ms on it is gone.
  // Read on the effects as they went into the mix (the music under it would blur the step).
  const auto ms = [&](double m) { return static_cast<std::size_t>(m * rate / 1000); };
  const auto& fx = s.audio->CapturedEffects();
  const double before = Rms(fx, beamStop - ms(10), beamStop), just = Rms(fx, beamStop, beamStop + ms(5)),
               gone = Rms(fx, beamStop + ms(40), beamStop + ms(60));
  EXPECT_GT(before, 0.02) << "the beam was heard";
  EXPECT_GT(just, 0.7 * before) << "the beam stopped in one step";
  EXPECT_LT(gone, 0.5 * before) << "the beam went on after its stop";  // footsteps may sound there
  EXPECT_FALSE(log.Contains("[E]"));

  if (const char* dir = std::getenv("COLDSNAP_AUDIO_REPORT")) {
    const std::string out(dir);
    s.audio->WriteCaptureWav(out + "/session.wav");
    std::vector<std::uint8_t> png;
    const double fightFrom = static_cast<double>(levelFrom) / rate + 3;
    if (engine::EncodePng(engine::Spectrogram(session, rate, fightFrom, 10, 1000, 400), png))
      std::ofstream(out + "/fight-spectrogram.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                          static_cast<std::streamsize>(png.size()));
    std::ofstream f(out + "/figures.txt");
    auto line = [&](const char* what, std::size_t a, std::size_t n) {
      const auto l = engine::MeasureLoudness(session, a, n);
      f << what << ": " << static_cast<double>(n) / rate << " s, RMS " << l.rmsDb << " dBFS, peak " << l.peakDb
        << " dBFS, silent (peak < -60 dBFS per 50 ms) " << 100 * engine::SilenceShare(session, rate, 0.05, -60, a, n)
        << " %, digital silence " << 100 * engine::SilenceShare(session, rate, 0.05, -150, a, n) << " %\n";
    };
    line("session", 0, session.size() / 2);
    line("menu", menuFrom, menuFrames);
    line("level", levelFrom, levelTo - levelFrom);
    line("after the level", levelTo, session.size() / 2 - levelTo);
    f << "fight spectrogram from " << fightFrom << " s; beam stop RMS 10 ms before " << before << ", first 5 ms after "
      << just << ", 40-60 ms after " << gone << "; peak before limiter " << s.audio->MixerStats().peakBeforeLimiter << "; limited frames "
      << s.audio->MixerStats().limitedFrames << "; voices started " << s.audio->MixerStats().started << "\n";
  }
}

// Each sound alone at its authored volume, through the same mixer: audible, balanced, unclipped.
TEST(SoundCapture, EverySoundAloneIsBalanced) {
  Session s;
  ASSERT_TRUE(GameBoot::Start(s.runtime, engine::AppOptions{}));
  for (int i = 0; i < 60 * 4 && !Session::Manager(); ++i) s.runtime.Frame(kFrame);
  AudioManager* manager = Session::Manager();
  ASSERT_NE(manager, nullptr);
  s.audio->SetMusicVolume(0);
  for (int i = 0; i < 60; ++i) s.runtime.Frame(kFrame);
  std::ofstream figures;
  if (const char* dir = std::getenv("COLDSNAP_AUDIO_REPORT")) figures.open(std::string(dir) + "/sounds.txt");
  for (const auto& item : manager->AudioItems()) {
    ASSERT_TRUE(item && item->Clip()) << (item ? item->AudioClip : "");
    s.audio->ClearCapture();
    const bool loops = item->AudioType == AudioType::FrostBeam || item->AudioType == AudioType::HeliRotor;
    engine::AudioSource* source = manager->PlayAudio(item->AudioType, loops);
    ASSERT_NE(source, nullptr);
    const int frames = static_cast<int>(std::ceil((loops ? 2.0f : item->Clip()->Length()) / kFrame));
    for (int i = 0; i < frames; ++i) s.runtime.Frame(kFrame);
    if (loops) manager->StopAudio(item->AudioType);
    for (int i = 0; i < 6; ++i) s.runtime.Frame(kFrame);
    const engine::Loudness l = engine::MeasureLoudness(s.audio->Captured(), 0,
                                                       static_cast<std::size_t>(item->Clip()->Length() * s.audio->CaptureRate()));
    EXPECT_GT(l.peakDb, -24) << item->AudioClip << " is too quiet";
    EXPECT_LT(l.peakDb, -1) << item->AudioClip << " is too loud";
    EXPECT_EQ(l.clipped, 0u) << item->AudioClip;
    if (figures) figures << item->AudioClip << ": RMS " << l.rmsDb << " dBFS, peak " << l.peakDb << " dBFS, "
                         << item->Clip()->Length() << " s\n";
  }
}

}  // namespace
}  // namespace coldsnap
