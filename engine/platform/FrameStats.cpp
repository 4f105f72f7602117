/*
 * Gathers frame costs into running sums, maxima and a histogram of work times, so no individual
 * sample is kept. Record feeds each sample to the run's accumulator and to the one for its scene,
 * then writes a CSV row if a file is open. Means and the 95th percentile are worked out only when
 * Total or Scenes asks, and Describe turns such a result into text.
 */
#include "engine/platform/FrameStats.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::Physics: return "physics";
    case FramePhase::Logic: return "logic";
    case FramePhase::Animation: return "animation";
    case FramePhase::Render: return "render";
    case FramePhase::Ui: return "ui";
    case FramePhase::End: return "end";
    case FramePhase::Present: return "present";
    case FramePhase::Count: break;
  }
  return "?";
}

FrameStats::FrameStats() = default;

FrameStats::~FrameStats() {
  if (csv_) std::fclose(csv_);
}

bool FrameStats::OpenCsv(const std::string& path, std::string& error) {
  if (csv_) std::fclose(csv_);
  // If this fails, csv_ is null, so Record still accumulates but writes no rows.
  csv_ = std::fopen(path.c_str(), "w");
  if (!csv_) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("frame,time_s,scene,work_ms", csv_);
  // Phase columns follow the enum's order, which must match the order of phaseMs that Record
  // writes.
  for (int p = 0; p < kFramePhaseCount; ++p) std::fprintf(csv_, ",%s_ms", FramePhaseName(static_cast<FramePhase>(p)));
  std::fputs(",draw_calls,meshes,particles,ui_draw_calls\n", csv_);
  csvFrame_ = 0;
  return true;
}

void FrameStats::Flush() {
  if (csv_) std::fflush(csv_);
}

void FrameStats::Accumulator::Add(const FrameSample& s, double budgetMs) {
  // Allocated on the first sample; an accumulator without frames holds no buckets.
  if (buckets.empty()) buckets.assign(kBuckets, 0);
  // 9.1 ms lands in bucket 36 (9.0 to 9.25 ms). Negative times count as 0, since the cast to an
  // unsigned index needs a non-negative value; 600 ms would give 2400 and is clamped to 1999.
  const auto bucket = static_cast<std::size_t>(std::max(0.0, s.workMs) / kBucketMs);
  ++buckets[std::min(bucket, buckets.size() - 1)];
  Summary& m = summary;
  ++m.frames;
  workSum += s.workMs;
  m.slowestMs = std::max(m.slowestMs, s.workMs);
  if (s.workMs > budgetMs) ++m.overBudget;
  for (int p = 0; p < kFramePhaseCount; ++p) phaseSum[static_cast<std::size_t>(p)] += s.phaseMs[static_cast<std::size_t>(p)];
  drawSum += s.counters.drawCalls;
  meshSum += s.counters.meshes;
  particleSum += s.counters.particles;
  uiSum += s.counters.uiDrawCalls;
  m.mostDrawCalls = std::max(m.mostDrawCalls, s.counters.drawCalls);
  m.mostMeshes = std::max(m.mostMeshes, s.counters.meshes);
  m.mostParticles = std::max(m.mostParticles, s.counters.particles);

}

FrameStats::Summary FrameStats::Accumulator::Summarise() const {
  Summary m = summary;
  // Without frames the divisions below would be by zero; everything stays 0.
  if (m.frames == 0) return m;
  const double n = static_cast<double>(m.frames);
  m.meanMs = workSum / n;
  for (std::size_t p = 0; p < phaseSum.size(); ++p) m.phaseMeanMs[p] = phaseSum[p] / n;
  m.meanDrawCalls = drawSum / n;
  m.meanMeshes = meshSum / n;
  m.meanParticles = particleSum / n;
  m.meanUiDrawCalls = uiSum / n;
  // Rounds up in whole numbers: 600 frames give 570, 10 frames give 10.
  const long rank = (m.frames * 95 + 99) / 100;  // frames at or below the 95th percentile
  long seen = 0;
  for (std::size_t i = 0; i < buckets.size(); ++i) {
    seen += buckets[i];
    if (seen >= rank) {
      // Reports the bucket's upper edge, capped by the slowest frame: if every frame took 9.1 ms,
      // this gives 9.1 rather than 9.25.
      m.p95Ms = std::min(static_cast<double>(i + 1) * kBucketMs, m.slowestMs);
      break;
    }
  }
  return m;
}

void FrameStats::Record(const std::string& scene, double timeSeconds, const FrameSample& sample, double budgetMs) {
  total_.Add(sample, budgetMs);
  // The first frame of a scene creates its entry; returning to a scene of the same name continues
  // the same figures.
  scenes_[scene].Add(sample, budgetMs);
  if (!csv_) return;
  std::fprintf(csv_, "%ld,%.4f,%s,%.3f", csvFrame_++, timeSeconds, scene.c_str(), sample.workMs);
  for (double ms : sample.phaseMs) std::fprintf(csv_, ",%.3f", ms);
  std::fprintf(csv_, ",%d,%d,%d,%d\n", sample.counters.drawCalls, sample.counters.meshes, sample.counters.particles,
               sample.counters.uiDrawCalls);
}

std::vector<std::pair<std::string, FrameStats::Summary>> FrameStats::Scenes() const {
  std::vector<std::pair<std::string, Summary>> out;
  for (const auto& [name, acc] : scenes_) out.emplace_back(name, acc.Summarise());
  return out;
}

std::string FrameStats::Describe(const Summary& s) {
  std::string text = fmt::format("mean {:.2f} ms, 95th percentile {:.2f} ms, slowest {:.2f} ms; {} of {} frames over budget;",
                                 s.meanMs, s.p95Ms, s.slowestMs, s.overBudget, s.frames);
  for (int p = 0; p < kFramePhaseCount; ++p)
    text += fmt::format(" {} {:.2f}", FramePhaseName(static_cast<FramePhase>(p)), s.phaseMeanMs[static_cast<std::size_t>(p)]);
  text += fmt::format(" ms; draws {:.0f} (most {}), meshes {:.0f} (most {}), particles {:.0f} (most {}), UI draws {:.0f}",
                      s.meanDrawCalls, s.mostDrawCalls, s.meanMeshes, s.mostMeshes, s.meanParticles, s.mostParticles,
                      s.meanUiDrawCalls);
  return text;
}

}  // namespace engine
