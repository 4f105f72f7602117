// Frame figures: totals and per scene from the same frames, percentiles from the histogram, and
// one CSV row per frame (headless too, through the host).
#include "engine/platform/FrameStats.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/runtime/Runtime.hpp"
#include "engine/platform/AppHost.hpp"
#include "engine/platform/Application.hpp"
#include "tests/engine/platform/TempDir.hpp"

namespace engine {
namespace {

// The draw count also sets the mesh count to twice its value, and phases other than render keep
// the defaults of FrameSample.
FrameSample Sample(double workMs, double renderMs, int draws) {
  FrameSample s;
  s.workMs = workMs;
  s.phaseMs[static_cast<std::size_t>(FramePhase::Render)] = renderMs;
  s.counters = {draws, draws * 2, 5, 1};
  return s;
}

// Thirty recorded frames feed both the totals and the scene figures. A percentile is read as the
// upper edge of its histogram bucket, so the expected values lie 0.25 ms above the samples: 20 ms
// gives 20.25 and 5 ms gives 5.25.
TEST(FrameStats, SummarisesTheWholeRunAndEachSceneFromTheSameFrames) {
  FrameStats stats;
  // 19 quick menu frames and one 40 ms stall; 10 level frames of 20 ms (over a 16.7 ms budget).
  for (int i = 0; i < 19; ++i) stats.Record("Menu", i / 60.0, Sample(5, 1, 10), 16.7);
  stats.Record("Menu", 0.4, Sample(40, 30, 12), 16.7);
  for (int i = 0; i < 10; ++i) stats.Record("Level", 1 + i / 60.0, Sample(20, 8, 300), 16.7);

  const FrameStats::Summary total = stats.Total();
  EXPECT_EQ(total.frames, 30);
  EXPECT_NEAR(total.meanMs, (19 * 5 + 40 + 10 * 20) / 30.0, 1e-9);
  // Ten level frames of 20 ms and the one 40 ms stall exceed 16.7 ms.
  EXPECT_EQ(total.overBudget, 11);
  EXPECT_DOUBLE_EQ(total.slowestMs, 40);
  EXPECT_NEAR(total.p95Ms, 20.25, 1e-9) << "the 29th of 30 frames is a 20 ms one; to the bucket above";
  EXPECT_EQ(total.mostDrawCalls, 300);

  // Level comes first although Menu was recorded first, so the order is not that of recording.
  const auto scenes = stats.Scenes();
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].first, "Level");
  EXPECT_EQ(scenes[0].second.frames, 10);
  EXPECT_DOUBLE_EQ(scenes[0].second.meanDrawCalls, 300);
  EXPECT_DOUBLE_EQ(scenes[0].second.phaseMeanMs[static_cast<std::size_t>(FramePhase::Render)], 8);
  EXPECT_EQ(scenes[1].first, "Menu");
  EXPECT_EQ(scenes[1].second.overBudget, 1);
  // 95% of 20 frames is the 19th in order of length, still a 5 ms frame; the stall is the 20th.
  EXPECT_NEAR(scenes[1].second.p95Ms, 5.25, 1e-9) << "one stall in twenty stays above the 95th percentile";
  EXPECT_DOUBLE_EQ(scenes[1].second.slowestMs, 40);
  EXPECT_NE(FrameStats::Describe(scenes[0].second).find("draws 300 (most 300)"), std::string::npos);
}

TEST(FrameStats, AHeadlessHostWritesOneCsvRowPerFrameWithItsScene) {
  enginetest::TempDir dir;
  Runtime runtime;
  Application app(runtime, /*headless=*/true);
  AppHost host(runtime, app, {1 / 60.f, 5, -1});
  // Four different values, so two swapped columns would show in the rows.
  host.SetCounters([] { return FrameCounters{3, 7, 11, 2}; });
  std::string error;
  ASSERT_TRUE(host.OpenStatsCsv(dir.Path() + "/frames.csv", error)) << error;
  host.Run();
  EXPECT_EQ(host.Stats().Total().frames, 5);

  // The host is still alive here, so the rows must have reached the file by the time Run returns.
  std::ifstream in(dir.Path() + "/frames.csv");
  std::string header, row;
  std::getline(in, header);
  EXPECT_EQ(header,
            "frame,time_s,scene,work_ms,input_ms,physics_ms,logic_ms,animation_ms,render_ms,ui_ms,end_ms,present_ms,"
            "draw_calls,meshes,particles,ui_draw_calls");
  int rows = 0;
  while (std::getline(in, row)) {
    ++rows;
    // The search from position 0 accepts only a prefix. Since rows is already incremented, the
    // first data row must start with "0,".
    EXPECT_EQ(row.rfind(std::to_string(rows - 1) + ",", 0), 0u) << row;
    EXPECT_NE(row.find("," + runtime.ActiveScene().Name() + ","), std::string::npos) << row;
    // The expected tail is nine characters long, and its leading comma keeps a longer number such
    // as 13 from passing as 3.
    EXPECT_EQ(row.substr(row.size() - 9), ",3,7,11,2") << row;
  }
  EXPECT_EQ(rows, 5);
}

TEST(FrameStats, AnUnwritableCsvPathNamesTheFile) {
  FrameStats stats;
  std::string error;
  EXPECT_FALSE(stats.OpenCsv("/nonexistent-dir/frames.csv", error));
  EXPECT_NE(error.find("/nonexistent-dir/frames.csv"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
