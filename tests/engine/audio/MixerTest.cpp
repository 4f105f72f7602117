// The mixer and the voice pool as a listener hears them: captured output, sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SongRecipe.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

// A clip whose samples all equal level, so an output sample shows directly what gain the mixer
// applied to it. The length is seconds times rate: 0.05 s at 1000 Hz is 50 samples.
std::shared_ptr<const AudioClip> Constant(float level, float seconds, int rate = 44100) {
  return std::make_shared<const AudioClip>("dc", std::vector<float>(static_cast<std::size_t>(seconds * rate), level), rate);
}

// Largest |sample| of one channel (0 left, 1 right) of interleaved stereo over frames [a, b).
float Peak(const std::vector<float>& s, int channel, std::size_t a, std::size_t b) {
  float p = 0;
  // A b past the end of s is cut back to the last captured frame, and an empty range gives 0.
  for (std::size_t f = a; f < std::min(b, s.size() / 2); ++f) p = std::max(p, std::fabs(s[2 * f + static_cast<std::size_t>(channel)]));
  return p;
}

TEST(Mixer, PanGlideFadeAndNaturalEnd) {
  // At 1000 Hz one frame lasts one millisecond, so the times below can be read directly as frame
  // indexes.
  Mixer m(1000);
  std::vector<float> out(2 * 100);
  MixVoiceParams centre;
  // Without a fade-in the very first frame is already at full level, so it can be compared
  // exactly.
  centre.fadeIn = 0;
  m.Start(1, Constant(0.5f, 0.05f, 1000), centre);  // 50 frames
  m.Render(out.data(), 100);
  EXPECT_FLOAT_EQ(out[0], 0.5f) << "the centre plays at full level on both sides";
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 49], 0.5f);
  EXPECT_EQ(out[2 * 50], 0.0f) << "a one-shot ends with its clip";
  EXPECT_EQ(m.VoiceCount(), 0);
  EXPECT_EQ(m.Stats().endedNaturally, 1u);

  MixVoiceParams right = centre;
  right.pan = 1;
  right.loop = true;
  m.Start(2, Constant(0.5f, 0.05f, 1000), right);
  m.Render(out.data(), 100);
  // Pan 1 is hard right: the left channel must hold exact silence, not merely a low level.
  EXPECT_EQ(Peak(out, 0, 0, 100), 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.5f) << "a loop goes on past its clip's end";
  // A stop fades over its time (30 frames here), never in one step.
  m.Stop(2, 0.03f);
  m.Render(out.data(), 100);
  EXPECT_NEAR(out[1], 0.5f, 0.02f);
  // Frame 15 is half of the 30-frame fade, so half of 0.5 is left.
  EXPECT_NEAR(out[2 * 15 + 1], 0.25f, 0.02f);
  EXPECT_EQ(out[2 * 31 + 1], 0.0f);
  // Compares the right channel of frame f - 1 with that of frame f. An even fade drops 0.5 / 30,
  // about 0.017 a frame, so 0.02 lets it pass and catches a jump.
  for (int f = 1; f < 31; ++f) EXPECT_LE(out[2 * f - 1] - out[2 * f + 1], 0.02f) << f;
  EXPECT_EQ(m.Stats().stoppedAbruptly, 0u);

  // A gain change glides across the block instead of jumping.
  m.Start(3, Constant(1.0f, 1, 1000), centre);
  // This block settles the voice at gain 1, which gives the change below a level to glide from.
  m.Render(out.data(), 10);
  m.Set(3, 0.0f, 0);
  m.Render(out.data(), 10);
  EXPECT_GT(out[0], 0.8f);
  // The glide spans the 10-frame block: it starts near 1 and is almost down at the last frame,
  // index 9.
  EXPECT_LT(out[2 * 9], 0.15f);
}

TEST(Mixer, LimiterMasterAndDucking) {
  Mixer m(1000);
  std::vector<float> out(2 * 200);
  MixVoiceParams p;
  p.fadeIn = 0;
  p.loop = true;
  for (std::uint64_t id = 1; id <= 3; ++id) m.Start(id, Constant(0.6f, 0.1f, 1000), p);  // sums to 1.8
  m.Render(out.data(), 200);
  EXPECT_LE(Peak(out, 0, 0, 200), 0.97f + 1e-6f) << "the limiter keeps the sum inside full scale";
  // Looks only at the last 50 frames, where the limiter has settled: it must hold the sum close
  // under the ceiling rather than turn it down too far.
  EXPECT_GT(Peak(out, 0, 150, 200), 0.9f);
  EXPECT_GT(m.Stats().limitedFrames, 0u);
  EXPECT_NEAR(m.Stats().peakBeforeLimiter, 1.8f, 1e-4f);
  m.SetMaster(0);
  m.Render(out.data(), 200);
  EXPECT_GT(out[0], 0.5f) << "the master glides down over 20 ms";
  // 20 ms are 20 frames here, so from frame 21 on the output has to be exactly zero.
  EXPECT_EQ(Peak(out, 0, 21, 200), 0.0f);

  // A fresh mixer, because the first one still has three looping voices and a master of 0.
  Mixer d(1000);
  MixVoiceParams music = p;
  music.bus = AudioBus::Music;
  d.Start(1, Constant(0.5f, 0.1f, 1000), music);
  d.Render(out.data(), 100);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
  MixVoiceParams bang;
  bang.fadeIn = 0;
  // A duck of 0.6 takes away that share of the music and leaves 0.4 of it: 0.5 * 0.4 = 0.2.
  bang.duck = 0.6f;
  d.Start(2, Constant(0.0f, 0.3f, 1000), bang);  // silent, so only the music is heard
  // Ends at 200 ms, while the 300 ms clip still plays and holds the music down.
  d.Render(out.data(), 200);
  EXPECT_NEAR(out[2 * 199], 0.5f * 0.4f, 0.01f) << "the music dips under a ducking sound";
  // Six blocks make 1200 ms. The ducking clip ends 100 ms into the first, which leaves 1100 ms for
  // the 0.6 s recovery. Since out is overwritten by each block, the check below reads the very
  // last frame.
  d.Render(out.data(), 200);  // it ended at 300 ms; the music comes back over 0.6 s
  d.Render(out.data(), 200);
  d.Render(out.data(), 200);
  d.Render(out.data(), 200);
  d.Render(out.data(), 200);
  d.Render(out.data(), 200);
  EXPECT_GT(out[2 * 199], 0.45f);
}

// A stereo capture of the whole pool, as the game drives it.
struct Captured {
  // A fixed seed makes the random variation repeat from run to run. The listener sits at the
  // origin, set up so that a source on +x is heard on the right.
  Captured() {
    audio.SeedVariation(7);
    audio.SetListener({0, 0, 0}, {1, 0, 0});
  }
  void Frames(int n) {
    // One frame at 60 fps adds 44100 / 60 = 735 stereo frames to the capture, which is how the
    // sample indexes in the tests below are worked out.
    for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60);
  }
  Runtime rt;
  // Bound by installing into rt, so it must stay declared after rt: members are initialised in
  // declaration order, and both are ready before the constructor body uses audio.
  AudioSystem& audio = AudioSystem::Install(rt, AudioOutput::Capture);
};

TEST(AudioCapture, VariationPanDistanceAndStopFade) {
  Captured c;
  auto tone = [] {
    SoundRecipe r;
    r.name = "tone";
    r.duration = 0.2f;
    r.layers.push_back(SoundLayer{});
    return r.Synthesize();
  }();
  auto clip = c.audio.AddClip(tone);
  // The same one-shot twice with variation: never sample-identical; without it, identical.
  PlayParams varied;
  varied.pitchVariation = 0.08f;
  varied.volumeVariation = 0.1f;
  // Plays the clip into an emptied capture and returns a copy of it, so a later take cannot change
  // an earlier result. 15 frames are 0.25 s, longer than the 0.2 s tone, which keeps its end out
  // of the next take.
  auto take = [&](const PlayParams& p) {
    c.audio.ClearCapture();
    c.audio.PlayOneShot(clip, p);
    c.Frames(15);
    return c.audio.Captured();
  };
  EXPECT_NE(take(varied), take(varied));
  EXPECT_EQ(take(PlayParams{}), take(PlayParams{}));

  // To the right and far away: the right ear hears more, and the level falls with distance.
  PlayParams near, far;
  near.spatial = far.spatial = true;
  near.position = {3, 0, 0};
  far.position = {24, 0, 0};
  const auto n = take(near), f = take(far);
  EXPECT_GT(Peak(n, 1, 0, 4000), 2 * Peak(n, 0, 0, 4000));
  // Both sources lie straight to the right, so the same ear can be compared and only distance
  // matters. The level goes with 1 / distance: 3 / 24 = 0.125.
  EXPECT_NEAR(Peak(f, 1, 0, 4000) / Peak(n, 1, 0, 4000), 3.0f / 24.0f, 0.02f);

  // A looping source stopped mid-play fades out instead of clicking.
  auto& speaker = c.rt.ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>();
  // 4410 samples last 0.1 s, less than the 10 frames (about 0.17 s) played before the stop, so the
  // source is heard there only because it loops.
  speaker.SetClip(c.audio.AddClip(AudioClip("hum", std::vector<float>(4410, 0.5f), 44100)));
  speaker.SetLoop(true);
  speaker.Play();
  c.Frames(10);
  // Cleared right before the stop, so index 0 of the capture is the start of the fade.
  c.audio.ClearCapture();
  speaker.Stop();
  EXPECT_FALSE(speaker.IsPlaying()) << "game logic sees the stop at once";
  c.Frames(3);
  const auto& s = c.audio.Captured();
  EXPECT_GT(Peak(s, 0, 0, 100), 0.45f);
  // 30 ms at 44100 Hz are 1323 samples. The middle, about 661, falls in this window, where half of
  // 0.5 is left; the check after it starts at 1330, just past the end.
  EXPECT_NEAR(Peak(s, 0, 640, 670), 0.25f, 0.03f) << "half-way through the 30 ms fade";
  EXPECT_EQ(Peak(s, 0, 1330, 2000), 0.0f);
}

TEST(AudioCapture, PriorityKeepsImportantSoundsWhenThePoolIsFull) {
  Captured c;
  // Two seconds outlast the whole test, so no voice comes free by itself and the counters show
  // only the priority decisions.
  auto longClip = Constant(0.01f, 2);
  PlayParams low, high;
  high.priority = 5;
  // Fills the pool to its last voice, so the next two calls have to be dropped or take a voice
  // over.
  for (int i = 0; i < AudioSystem::kVoices; ++i) c.audio.PlayOneShot(longClip, high);
  c.audio.PlayOneShot(longClip, low);
  EXPECT_EQ(c.audio.PoolStats().dropped, 1u) << "a lower priority never takes a voice from a higher one";
  EXPECT_EQ(c.audio.PoolStats().stolen, 0u);
  PlayParams top;
  top.priority = 9;
  c.audio.PlayOneShot(longClip, top);
  EXPECT_EQ(c.audio.PoolStats().stolen, 1u);
  // The mixer must render after the steal before its count of abrupt stops can tell anything.
  c.Frames(2);
  EXPECT_EQ(c.audio.MixerStats().stoppedAbruptly, 0u) << "the taken voice fades";
}

TEST(AudioCapture, MusicCrossFadesAndLoopsOnTheMusicBus) {
  Captured c;
  auto a = Constant(0.4f, 1), b = Constant(0.2f, 1);
  c.audio.PlayMusic(a, 0.5f);
  c.Frames(60);
  // The 0.5 s fade-in is over by now. The window covers the last 100 samples of the first second,
  // which is also the end of the one-second clip.
  EXPECT_NEAR(Peak(c.audio.Captured(), 0, 44100 - 100, 44100), 0.4f, 1e-3f);
  c.audio.PlayMusic(a, 0.5f);  // the same song goes on
  c.Frames(60);
  // The capture was not cleared, so the second round of the clip lies at 44100 to 88200.
  EXPECT_NEAR(Peak(c.audio.Captured(), 0, 88200 - 100, 88200), 0.4f, 1e-3f) << "looped without a gap";
  c.audio.ClearCapture();
  c.audio.PlayMusic(b, 0.5f);
  c.Frames(60);
  const auto& s = c.audio.Captured();
  // Sample 11025 is 0.25 s, the middle of the 0.5 s cross-fade: 0.5 * 0.4 + 0.5 * 0.2 = 0.3.
  EXPECT_NEAR(s[2 * 11025], 0.3f, 0.02f) << "half-way: half of each";
  EXPECT_NEAR(s[2 * 44000], 0.2f, 1e-3f);
  c.audio.SetMusicVolume(0.5f);
  c.audio.SetMasterVolume(0);
  c.audio.ClearCapture();
  c.Frames(10);
  // Skips the first 900 samples because the master glides down over 20 ms, which is 882 samples at
  // 44100 Hz.
  EXPECT_EQ(Peak(c.audio.Captured(), 0, 900, 7000), 0.0f) << "the master silences the music too";
}

TEST(Songs, NotesPatternsAndASeamlessLoop) {
  EXPECT_FLOAT_EQ(*SongRecipe::NoteFrequency("A4"), 440.0f);
  // C#3 lies 20 semitones under A4: 440 * 2^(-20/12) = 138.59. Bb2 lies 23 under it.
  EXPECT_NEAR(*SongRecipe::NoteFrequency("C#3"), 138.59f, 0.01f);
  EXPECT_NEAR(*SongRecipe::NoteFrequency("Bb2"), 116.54f, 0.01f);
  for (const char* bad : {"H2", "A", "A#", "A9", "Ax4", "a4"}) EXPECT_FALSE(SongRecipe::NoteFrequency(bad)) << bad;

  std::string error;
  // One bar of four steps at 60 bpm, one step a beat: a note held over the last step rings past
  // the loop point into the start.
  auto song = SongRecipe::FromJson(nlohmann::json::parse(R"({"name": "s", "bpm": 60, "stepsPerBeat": 1, "volume": 0.5,
      "instruments": {"tone": {"layers": [{"wave": "sine", "attack": 0, "release": 0.5}]}},
      "patterns": {"p": "A4 . . A5", "q": "."},
      "tracks": [{"instrument": "tone", "sequence": ["p"]}, {"instrument": "tone", "sequence": ["q", "q"]}]})"),
                                   "m.json: /songs/0", error);
  ASSERT_TRUE(song) << error;
  // The longest track sets the length: p has four steps, while q played twice has only two.
  EXPECT_EQ(song->Steps(), 4);
  const AudioClip clip = song->Render(8000);
  // Four steps of one second at 8000 Hz. The release of the last note adds nothing to the length,
  // as it wraps to the start.
  EXPECT_EQ(clip.SampleCount(), 32000u);
  EXPECT_NEAR(clip.Peak(), 0.5f, 1e-4f);
  const auto& s = clip.Samples();
  float tail = 0, gap = 0;
  for (std::size_t i = 8000; i < 10000; ++i) tail = std::max(tail, std::fabs(s[i]));  // A4's release
  // A4 sounds in step 0 and its 0.5 s release ends at sample 12000; A5 starts at 24000. The
  // samples between them must be exactly zero.
  for (std::size_t i = 14000; i < 24000; ++i) gap = std::max(gap, std::fabs(s[i]));
  EXPECT_GT(tail, 0.1f);
  EXPECT_EQ(gap, 0.0f);
  EXPECT_GT(std::fabs(s[100]) + std::fabs(s[200]) + std::fabs(s[300]), 0.0f) << "A5 rings over into the start";

  // A broken song and the full message expected for it: the source name, the path to the offending
  // value and what was wrong.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"name": "s", "instruments": {"t": {"layers": [{}]}}, "patterns": {"p": "A4 Q4"},
           "tracks": [{"instrument": "t", "sequence": ["p"]}]})",
       "src/patterns/p: step 1 \"Q4\" is not a note (like A4, C#3, Bb2), x, - or ."},
      {R"({"name": "s", "instruments": {"t": {"layers": [{}]}}, "patterns": {"p": "x"},
           "tracks": [{"instrument": "drum", "sequence": ["p"]}]})",
       "src/tracks/0/instrument: expected the name of one of the song's instruments"},
      {R"({"name": "s", "instruments": {"t": {"layers": [{}]}}, "patterns": {"p": "x"},
           "tracks": [{"instrument": "t", "sequence": ["p", "r"]}]})",
       "src/tracks/0/sequence/1: expected the name of one of the song's patterns"},
      {R"({"name": "s", "instruments": {"t": {"layers": [{"wave": "bell"}]}}, "patterns": {}, "tracks": []})",
       "src/instruments/t/layers/0/wave: expected one of sine, square, saw, triangle, noise"},
      {R"({"name": "s", "bpm": 1000, "instruments": {}, "patterns": {}, "tracks": []})",
       "src/bpm: 1000.000000 is outside 20.000000..400.000000"},
      {R"({"instruments": {}})", "src/name: expected a non-empty string"},
  };
  for (const Case& c : cases) {
    // Emptied so that a message left by the previous case cannot pass for this one.
    error.clear();
    EXPECT_FALSE(SongRecipe::FromJson(nlohmann::json::parse(c.json), "src", error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
