#pragma once
// Analytics and A/B groups of the local service. Every call is appended as one JSON object per
// line to "events.jsonl" in the data directory:
//   {"time":"2026-12-23T12:00:00.000Z","name":"level_started","parameters":{"level_id":"1001"}}
// Level calls use the names "level_started", "level_succeeded" and "level_failed" with the level id
// (and the seconds) first; LogEvent uses the event's own name; an A/B query is "ab_test_group" with
// the test and the group answered. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/ServiceSettings.hpp"

namespace Halvex {

using ParameterValue = std::variant<std::int64_t, std::string>;
// Text keys to integers or texts, kept in the order added.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

class Analytics {
 public:
  // Points the service at a data directory (empty: nothing is written) and its settings.
  static void Configure(const std::string& dataDir, const ServiceSettings& settings);
  static const ServiceSettings& Settings();
  static std::string EventsFilePath();  // empty when not configured
  // events.jsonl moves to events.jsonl.1 (replacing the one before) when it reaches this size.
  static constexpr std::uintmax_t kMaxEventsFileBytes = 1u << 20;

  static int GetGroupForABTest(const std::string& name);  // 0 for a test without a group
  static void LogLevelStarted(const std::string& levelID, const Parameters& parameters = {});
  static void LogLevelSucceeded(const std::string& levelID, float seconds, const Parameters& parameters = {});
  static void LogLevelFailed(const std::string& levelID, float seconds, const Parameters& parameters = {});
  static void LogEvent(const std::string& eventName, const Parameters& parameters = {});
  static void ShowABTestPanel();

  // Tests and tools may replace the wall clock that stamps each line (UTC milliseconds).
  static void SetClock(std::function<std::int64_t()> utcMillis);
};

}  // namespace Halvex
