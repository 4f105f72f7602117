#pragma once
// Analytics and A/B groups of the local service. Every call is appended as one JSON object per
// line to "events.jsonl" in the data directory:
//   {"time":"2026-12-23T12:00:00.000Z","name":"level_started","parameters":{"level_id":"1001"}}
// Level calls use the names "level_started", "level_succeeded" and "level_failed" with the level id
// (and the seconds) first; LogEvent uses the event's own name; an A/B query is "ab_test_group" with
// the test and the group answered. Main thread only.
//
// The service (its data directory, settings, open file and clock) is an AnalyticsService that the
// run's project container owns (RunServices); the static Analytics calls are the way in to it.
// With no service alive nothing is written and A/B tests answer as the default settings do.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LiveInstance.hpp"
#include "game/services/ServiceSettings.hpp"

namespace Halvex {

using ParameterValue = std::variant<std::int64_t, std::string>;
// Text keys to integers or texts, kept in the order added.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

class AnalyticsService : public engine::LiveInstance<AnalyticsService> {
 public:
  AnalyticsService() = default;
  // Points the service at a data directory (empty: nothing is written) and its settings.
  void Configure(const std::string& dataDir, const ServiceSettings& settings);
  const ServiceSettings& Settings() const { return settings_; }
  std::string EventsFilePath() const;  // empty when not configured
  // Tests and tools may replace the wall clock that stamps each line (UTC milliseconds).
  void SetClock(std::function<std::int64_t()> utcMillis) { clock_ = std::move(utcMillis); }
  // One line, as the Analytics calls write it; nothing when not configured.
  void Append(const std::string& name, const nlohmann::ordered_json& parameters);

 private:
  void Open();
  std::string dataDir_;
  ServiceSettings settings_;
  std::ofstream out_;
  std::uintmax_t bytes_ = 0;  // in the current file
  bool warned_ = false;
  std::function<std::int64_t()> clock_;
};

class Analytics {
 public:
  // The live service's settings (defaults with none).
  static const ServiceSettings& Settings();
  // events.jsonl moves to events.jsonl.1 (replacing the one before) when it reaches this size.
  static constexpr std::uintmax_t kMaxEventsFileBytes = 1u << 20;

  static int GetGroupForABTest(const std::string& name);  // 0 for a test without a group
  static void LogLevelStarted(const std::string& levelID, const Parameters& parameters = {});
  static void LogLevelSucceeded(const std::string& levelID, float seconds, const Parameters& parameters = {});
  static void LogLevelFailed(const std::string& levelID, float seconds, const Parameters& parameters = {});
  static void LogEvent(const std::string& eventName, const Parameters& parameters = {});
  static void ShowABTestPanel();
};

}  // namespace Halvex
