#pragma once
// What frames cost, per phase and per scene, in constant memory however long the run, and
// optionally one CSV row per frame (--stats FILE).
//
// A frame's work is its Runtime::Frame plus the present (the swap and, where the driver renders
// after the swap returns, a wait for the GPU), so rasterisation is counted. Phases:
//   input      behaviour starts and the Input hooks (pointer, UI hit tests)
//   physics    fixed steps: FixedUpdate, the simulation and its reports
//   logic      Update, routines, delayed calls, tweens, LateUpdate
//   animation  the Animation hooks (skinning poses)
//   render     the Render hooks (culling, sorting, draw submission)
//   ui         the UI hooks (UI geometry and its draw)
//   end        end of frame: deferred destroys, scene replacement, EndOfFrame hooks
//   present    swap and GPU wait
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase { Input, Physics, Logic, Animation, Render, Ui, End, Present, Count };
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Count);
const char* FramePhaseName(FramePhase phase);

// What one frame drew (zero headless).
struct FrameCounters {
  int drawCalls = 0;  // 3D passes
  int meshes = 0;     // mesh instances drawn after culling
  int particles = 0;
  int uiDrawCalls = 0;
};

struct FrameSample {
  double workMs = 0;
  std::array<double, kFramePhaseCount> phaseMs{};
  FrameCounters counters;
};

class FrameStats {
 public:
  // Figures over many frames. Percentiles are read from 0.25 ms buckets (to the bucket above).
  struct Summary {
    long frames = 0;
    double meanMs = 0, p95Ms = 0, slowestMs = 0;
    long overBudget = 0;  // frames whose work exceeded the budget they were recorded with
    std::array<double, kFramePhaseCount> phaseMeanMs{};
    double meanDrawCalls = 0, meanMeshes = 0, meanParticles = 0, meanUiDrawCalls = 0;
    int mostDrawCalls = 0, mostMeshes = 0, mostParticles = 0;
  };

  FrameStats();
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  // Starts writing one row per recorded frame to `path` (replacing it). False with `error` set
  // when the file cannot be opened.
  bool OpenCsv(const std::string& path, std::string& error);
  bool CsvOpen() const { return csv_ != nullptr; }
  void Flush();  // writes out buffered rows (the run's end does)

  // `scene`: the active scene's name. `timeSeconds`: unscaled game time at the frame.
  void Record(const std::string& scene, double timeSeconds, const FrameSample& sample, double budgetMs);

  Summary Total() const { return total_.Summarise(); }
  // Per scene name, in name order.
  std::vector<std::pair<std::string, Summary>> Scenes() const;

  // "mean 9.1 ms, 95th percentile 12.0 ms, slowest 40.2 ms; 3 of 600 frames over budget; ..."
  static std::string Describe(const Summary& s);

 private:
  struct Accumulator {
    Summary summary;
    std::vector<long> buckets;
    std::array<double, kFramePhaseCount> phaseSum{};
    double workSum = 0, drawSum = 0, meshSum = 0, particleSum = 0, uiSum = 0;
    void Add(const FrameSample& s, double budgetMs);
    Summary Summarise() const;
  };
  static constexpr double kBucketMs = 0.25;
  static constexpr std::size_t kBuckets = 2000;  // 500 ms; slower frames share the last one

  Accumulator total_;
  std::map<std::string, Accumulator> scenes_;
  std::FILE* csv_ = nullptr;
  long csvFrame_ = 0;
};

}  // namespace engine
