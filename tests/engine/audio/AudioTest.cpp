// The suites do not get SDL include paths; the header is reachable under its folder name.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SongRecipe.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

SoundRecipe Tone(float duration, float frequency = 440) {
  SoundRecipe r;
  r.name = "tone";
  r.duration = duration;
  SoundLayer l;
  l.frequency = frequency;
  l.attack = 0;
  l.release = 0;
  r.layers.push_back(l);
  return r;
}

// Largest absolute sample in [t0, t1) seconds.
float PeakBetween(const AudioClip& c, float t0, float t1) {
  const auto& s = c.Samples();
  const auto a = static_cast<std::size_t>(t0 * c.SampleRate()), b = std::min(s.size(), static_cast<std::size_t>(t1 * c.SampleRate()));
  float peak = 0;
  for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

int ZeroCrossings(const AudioClip& c, float t0, float t1) {
  const auto& s = c.Samples();
  const auto a = static_cast<std::size_t>(t0 * c.SampleRate()), b = static_cast<std::size_t>(t1 * c.SampleRate());
  int n = 0;
  for (std::size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(SoundSynthesis, LengthPeakAndEnvelopeShape) {
  SoundRecipe r = Tone(0.5f);
  r.volume = 0.8f;
  r.layers[0].attack = 0.1f;
  r.layers[0].decay = 0.1f;
  r.layers[0].sustain = 0.5f;
  r.layers[0].release = 0.1f;
  const AudioClip clip = r.Synthesize(44100);
  EXPECT_EQ(clip.SampleCount(), 22050u);
  EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
  EXPECT_NEAR(clip.Peak(), 0.8f, 1e-4f);
  EXPECT_EQ(clip.Samples().front(), 0.0f);  // starts silent (attack)
  // One 440 Hz cycle is ~2.3 ms; windows of 5 ms see the envelope's level.
  const float full = PeakBetween(clip, 0.098f, 0.103f);
  EXPECT_NEAR(full, 0.8f, 0.01f);
  EXPECT_NEAR(PeakBetween(clip, 0.048f, 0.053f) / full, 0.5f, 0.05f);   // half-way up the attack
  EXPECT_NEAR(PeakBetween(clip, 0.30f, 0.305f) / full, 0.5f, 0.02f);    // sustain level
  EXPECT_NEAR(PeakBetween(clip, 0.45f, 0.455f) / full, 0.25f, 0.03f);   // half-way down the release
  EXPECT_LT(PeakBetween(clip, 0.499f, 0.5f), 0.01f);                    // ends silent
}

TEST(SoundSynthesis, SweepFiltersAndLayers) {
  SoundRecipe sweep = Tone(1.0f, 200);
  sweep.layers[0].endFrequency = 1000;
  const AudioClip s = sweep.Synthesize();
  EXPECT_GT(ZeroCrossings(s, 0.9f, 1.0f), 3 * ZeroCrossings(s, 0.0f, 0.1f));

  // Low-pass noise changes far less from sample to sample than raw noise; volume 0 keeps levels.
  auto roughness = [](const AudioClip& c) {
    double sum = 0;
    const std::vector<float> s = c.Samples();
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    return sum / static_cast<double>(c.SampleCount());
  };
  SoundRecipe noise = Tone(0.2f);
  noise.volume = 0;
  noise.layers[0].wave = Waveform::Noise;
  const double raw = roughness(noise.Synthesize());
  noise.layers[0].filter = FilterKind::LowPass;
  noise.layers[0].cutoff = 500;
  EXPECT_LT(roughness(noise.Synthesize()), raw * 0.1);
  // A high-pass far above a 50 Hz tone all but removes it.
  SoundRecipe hum = Tone(0.2f, 50);
  hum.volume = 0;
  hum.layers[0].filter = FilterKind::HighPass;
  hum.layers[0].cutoff = 5000;
  EXPECT_LT(PeakBetween(hum.Synthesize(), 0.05f, 0.2f), 0.05f);

  // A second layer starting at 0.25 s: silence before it if the first layer stops at 0.1 s.
  SoundRecipe two = Tone(0.5f);
  two.layers[0].duration = 0.1f;
  SoundLayer late;
  late.start = 0.25f;
  late.wave = Waveform::Square;
  two.layers.push_back(late);
  const AudioClip t = two.Synthesize();
  EXPECT_EQ(PeakBetween(t, 0.11f, 0.25f), 0.0f);
  EXPECT_GT(PeakBetween(t, 0.27f, 0.4f), 0.5f);
}

TEST(SoundRecipes, ReadFromJsonWithClearErrors) {
  std::string error;
  auto ok = SoundRecipe::FromJson(nlohmann::json::parse(R"({"name": "shot", "duration": 0.25,
      "layers": [{"wave": "square", "frequency": 880, "endFrequency": 220, "filter": "lowpass", "cutoff": 3000}]})"),
                                  "sounds.json: /clips/0", error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->layers[0].wave, Waveform::Square);
  EXPECT_EQ(ok->layers[0].endFrequency, 220);
  EXPECT_EQ(ok->Synthesize().SampleCount(), 11025u);

  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"layers": [{"wave": "bell"}]})", "src/layers/0/wave: expected one of sine, square, saw, triangle, noise"},
      {R"({"layers": [{"sustain": 2}]})", "src/layers/0/sustain: 2.000000 is outside 0.000000..1.000000"},
      {R"({"layers": [{"frequency": "high"}]})", "src/layers/0/frequency: expected a number"},
      {R"({"layers": []})", "src/layers: expected a non-empty array"},
      {R"({"duration": -1, "layers": [{}]})", "src/duration: -1.000000 is outside 0.001000..30.000000"},
      {R"([1, 2])", "src: expected an object"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(SoundRecipe::FromJson(nlohmann::json::parse(c.json), "src", error).has_value()) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

TEST(SoundRecipes, LibraryLoadsAFileOrRefusesItWhole) {
  Runtime rt;
  AudioSystem& audio = AudioSystem::Of(rt);
  const std::string dir = ::testing::TempDir();
  const std::string good = dir + "/coldsnap_sounds_good.json", bad = dir + "/coldsnap_sounds_bad.json";
  std::ofstream(good) << R"({"clips": [{"name": "beam", "duration": 1, "layers": [{"wave": "saw"}]},
                                       {"name": "shatter", "duration": 0.4, "layers": [{"wave": "noise"}]}]})";
  std::ofstream(bad) << R"({"clips": [{"name": "ok", "layers": [{}]}, {"layers": [{}]}]})";
  EXPECT_TRUE(audio.LoadRecipes(good));
  ASSERT_NE(audio.FindClip("shatter"), nullptr);
  EXPECT_FLOAT_EQ(audio.FindClip("beam")->Length(), 1.0f);
  LogCapture captured;
  EXPECT_FALSE(audio.LoadRecipes(bad));
  EXPECT_TRUE(captured.Contains(bad + ": /clips/1/name: a clip in a file needs a name"));
  EXPECT_EQ(audio.FindClip("ok"), nullptr);
  EXPECT_FALSE(audio.LoadRecipes(dir + "/missing.json"));
  EXPECT_TRUE(captured.Contains("missing.json: cannot be read"));
}

// The game's own sound and song files: a silent output keeps them unrendered with the lengths they
// will have; an output that mixes renders them at load, to exactly those lengths.
TEST(SoundRecipes, SilentOutputDefersRenderingWithTheSameLengths) {
  const std::string root = std::string(COLDSNAP_SOURCE_DIR) + "/assets/resources/Audio/";
  Runtime silent, capture;
  AudioSystem& quiet = AudioSystem::Install(silent, AudioOutput::Null);
  AudioSystem& mixed = AudioSystem::Install(capture, AudioOutput::Capture);
  for (const char* file : {"GameSounds.json", "Music.json"}) {
    const bool songs = std::string(file) == "Music.json";
    ASSERT_TRUE(songs ? quiet.LoadSongs(root + file) : quiet.LoadRecipes(root + file));
  }
  EXPECT_EQ(quiet.LibraryBytes(), 0u);
  std::string error;
  auto recipes = SoundRecipe::LoadFile(root + "GameSounds.json", error);
  auto songs = SongRecipe::LoadFile(root + "Music.json", error);
  ASSERT_TRUE(recipes && songs) << error;
  std::vector<std::pair<std::string, std::size_t>> expected;
  for (const auto& r : *recipes) expected.emplace_back(r.name, r.Synthesize().SampleCount());
  for (const auto& s : *songs) expected.emplace_back(s.name, s.Render().SampleCount());
  for (const auto& [name, count] : expected) {
    auto clip = quiet.FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->IsRendered()) << name;
    EXPECT_EQ(clip->SampleCount(), count) << name;
  }
  // The capture runtime shares the process's clips and renders them as it loads them.
  ASSERT_TRUE(mixed.LoadRecipes(root + "GameSounds.json"));
  ASSERT_TRUE(mixed.LoadSongs(root + "Music.json"));
  for (const auto& [name, count] : expected) {
    auto clip = mixed.FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(clip->IsRendered()) << name;
    EXPECT_EQ(clip->Samples().size(), count) << name;
  }
  // Held as 16-bit samples: two bytes each, every clip once.
  std::size_t samples = 0;
  for (const auto& [name, count] : expected) samples += count;
  EXPECT_EQ(mixed.LibraryBytes(), 2 * samples);
  EXPECT_GT(mixed.LibraryBytes(), 1000000u);
}

// A clip keeps 16-bit samples: full scale, silence and halves come back exactly, everything else
// within half a step; out-of-range values clip and NaN is silence. A synthesised sound keeps its
// shape to that precision.
TEST(AudioClipStorage, SixteenBitSamplesComeBackWithinHalfAStep) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0.0f, 0.0f},   {0.5f, 0.5f},          {-0.5f, -0.5f},  {-1.0f, -1.0f},
                        {1.0f, 32767.0f / 32768.0f},           {1.5f, 32767.0f / 32768.0f},
                        {-3.0f, -1.0f}, {1e-6f, 0.0f},         {std::nanf(""), 0.0f}};
  std::vector<float> in;
  for (const Case& c : cases) in.push_back(c.in);
  const AudioClip clip("edges", in, 44100);
  ASSERT_EQ(clip.SampleCount(), std::size(cases));
  EXPECT_EQ(clip.Bytes(), 2 * std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(clip.Sample(i), cases[i].out) << "input " << cases[i].in;

  SoundRecipe r = Tone(0.3f, 523);
  r.layers[0].wave = Waveform::Saw;
  const std::vector<float> exact = r.SynthesizeSamples();
  const std::vector<float> kept = r.Synthesize().Samples();
  ASSERT_EQ(kept.size(), exact.size());
  float worst = 0;
  for (std::size_t i = 0; i < exact.size(); ++i) worst = std::max(worst, std::fabs(kept[i] - exact[i]));
  EXPECT_LE(worst, 0.5f / 32768.0f);
}

TEST(SoundRecipes, DeferredClipRendersOnceToItsDeclaredLength) {
  std::atomic<int> renders{0};
  const AudioClip clip = AudioClip::Deferred("d", 4, 8000, [&] {
    ++renders;
    return std::vector<float>{0.5f, -1.0f};  // short: padded with silence
  });
  EXPECT_FALSE(clip.IsRendered());
  EXPECT_FLOAT_EQ(clip.Length(), 4.0f / 8000.0f);
  std::thread other([&] { (void)clip.Samples(); });
  (void)clip.Samples();
  other.join();
  EXPECT_EQ(renders.load(), 1);
  EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, -1.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
}

// The same play/loop/stop story, with SDL's dummy device and with no device at all, must read the
// same to game code.
class AudioPool : public ::testing::TestWithParam<AudioOutput> {};

TEST_P(AudioPool, PlayLoopStopAndVoiceStealing) {
  Runtime rt;
  AudioSystem& audio = AudioSystem::Install(rt, GetParam());
  if (GetParam() == AudioOutput::Device) {
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_EQ(audio.DriverName(), std::string(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy"));
  }
  const float frame = 1.0f / 60;
  auto clip = audio.AddClip(Tone(0.1f).Synthesize());  // six frames long
  auto& obj = rt.ActiveScene().CreateObject("Speaker");
  auto& source = obj.AddComponent<AudioSource>();
  source.SetClip(clip);

  source.Play();
  std::string trace;
  for (int i = 0; i < 8; ++i) {
    rt.Frame(frame);
    trace += source.IsPlaying() ? 'P' : '.';
  }
  EXPECT_EQ(trace, "PPPPP...");  // false after the clip's length: the sixth frame
  EXPECT_EQ(audio.ActiveVoices(), 0);

  source.SetLoop(true);
  source.Play();
  for (int i = 0; i < 20; ++i) rt.Frame(frame);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), std::fmod(20 * frame, 0.1f), 1e-4f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  // More one-shot sources than voices: the oldest give way; looping ones are kept.
  source.Play();  // looping
  std::vector<AudioSource*> shots;
  for (int i = 0; i < AudioSystem::kVoices + 3; ++i) {
    auto& s = rt.ActiveScene().CreateObject("Shot").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.Play();
    shots.push_back(&s);
  }
  EXPECT_EQ(audio.ActiveVoices(), AudioSystem::kVoices);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(shots[0]->IsPlaying());
  EXPECT_FALSE(shots[3]->IsPlaying());
  EXPECT_TRUE(shots[4]->IsPlaying());
  EXPECT_TRUE(shots.back()->IsPlaying());

  // Destroying a playing source frees its voice; the master volume is clamped.
  rt.ActiveScene().Destroy(obj);
  rt.Frame(frame);
  EXPECT_EQ(audio.ActiveVoices(), AudioSystem::kVoices - 1);
  audio.SetMasterVolume(3);
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_P(AudioPool, TimeSetBeforePlayStartsThere) {
  Runtime rt;
  AudioSystem& audio = AudioSystem::Install(rt, GetParam());
  auto clip = audio.AddClip(Tone(0.5f).Synthesize());
  auto& source = rt.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.SetTime(0.4f);
  source.Play();
  EXPECT_FLOAT_EQ(source.Time(), 0.4f);
  for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
  EXPECT_FALSE(source.IsPlaying());  // 0.1 s were left
}

// The device opens on a thread of its own; what it found is told on the game's thread, and a device
// that cannot open (here a driver that does not exist, which the dummy fallback cannot override)
// leaves a game that plays on in silence.
TEST(AudioDevice, ADeviceThatCannotOpenIsToldOnTheGamesThreadAndTheGamePlaysOn) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> warnings;
  const auto game = std::this_thread::get_id();
  bool elsewhere = false;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Warning) return;
    elsewhere = elsewhere || std::this_thread::get_id() != game;
    warnings.emplace_back(line);
  });
  {
    Runtime rt;
    AudioSystem& audio = AudioSystem::Install(rt, AudioOutput::Device);
    auto& source = rt.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(audio.AddClip(Tone(0.5f).Synthesize()));
    source.Play();  // before the device has answered
    for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(audio.HasDevice());  // waits for both attempts
    EXPECT_EQ(audio.DriverName(), "");
  }
  Log::RemoveListener(listener);
  if (previous.empty()) unsetenv("SDL_AUDIODRIVER");
  else setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("even the dummy driver failed"), std::string::npos) << warnings[1];
  EXPECT_FALSE(elsewhere);
}

// The window's device waits for its first frame to be on screen: nothing of SDL's audio starts
// before the end of the frame it was given, and asking about the device opens it at once.
TEST(AudioDevice, ADeviceToldToWaitOpensAtTheEndOfItsFrameOrWhenAskedAbout) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "an earlier test left SDL's audio open";
  {
    Runtime rt;
    AudioSystem& audio = AudioSystem::Install(rt, AudioOutput::Device, 2);
    auto& source = rt.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(audio.AddClip(Tone(0.5f).Synthesize()));
    source.Play();
    rt.Frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time for an opening begun too early
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device began opening in the first frame";
    rt.Frame(1.0f / 60);
    EXPECT_TRUE(audio.HasDevice());  // the dummy driver at least
    EXPECT_TRUE(source.IsPlaying());
  }
  {
    Runtime rt;
    AudioSystem& audio = AudioSystem::Install(rt, AudioOutput::Device, 5);
    EXPECT_TRUE(audio.HasDevice());  // asked before its frame
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device was not closed with its runtime";
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioPool, ::testing::Values(AudioOutput::Device, AudioOutput::Null),
                         [](const auto& info) { return info.param == AudioOutput::Device ? "DummyDevice" : "NoDevice"; });

}  // namespace
