/*
 * Writes game events as one JSON object per line to a file in the data directory. The Log calls
 * build a parameter object and pass it through Send to the current AnalyticsService, whose Append
 * adds time and name, writes the line and starts a new file through Open when the size limit is
 * reached. Without a current service or a data directory events are dropped without a message, and
 * settings fall back to the defaults.
 */
#include "game/services/Analytics.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/debug/DebugOptions.hpp"
#include "game/services/ServiceScreens.hpp"

namespace Halvex {
namespace {
using Json = nlohmann::ordered_json;

std::int64_t WallClockMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Formats milliseconds since the epoch as UTC: 1500 becomes 1970-01-01T00:00:01.500Z. tm counts
// years from 1900 and months from 0, hence the two additions.
std::string IsoTime(std::int64_t millis) {
  const std::time_t secs = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis % 1000));
}

std::string EventsFile(const std::string& dataDir) { return (std::filesystem::path(dataDir) / "events.jsonl").string(); }

void Send(const std::string& name, const Json& parameters) {
  if (AnalyticsService* s = AnalyticsService::Current()) s->Append(name, parameters);
}

// Existing keys are overwritten, so a caller's parameter named "level_id" would replace the one
// set before this call.
void Add(Json& obj, const Parameters& parameters) {
  for (const auto& [key, value] : parameters) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) obj[key] = *i;
    else obj[key] = std::get<std::string>(value);
  }
}
}  // namespace

// A full file moves to "events.jsonl.1" (replacing the one before) and a fresh one starts, so a
// long session keeps at most two files' worth.
void AnalyticsService::Open() {
  const std::string file = EventsFile(dataDir_);
  // The error code overloads keep file system failures from throwing; a size that cannot be read
  // counts as 0.
  std::error_code ec;
  bytes_ = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (ec) bytes_ = 0;
  if (bytes_ >= Analytics::kMaxEventsFileBytes) {
    // Closed before the rename, so that the stream no longer holds the file being moved.
    out_.close();
    std::filesystem::rename(file, file + ".1", ec);
    bytes_ = 0;
  }
  out_.close();
  // Closing a stream that was not open sets its fail bit. Clearing it here leaves the state to
  // tell only whether the open below worked, which Append relies on.
  out_.clear();
  out_.open(file, std::ios::app);
}

void AnalyticsService::Append(const std::string& name, const Json& parameters) {
  if (dataDir_.empty()) return;
  // A clock that has been set takes the place of the system time.
  const std::int64_t now = clock_ ? clock_() : WallClockMillis();
  Json line = Json::object();
  line["time"] = IsoTime(now);
  line["name"] = name;
  line["parameters"] = parameters;
  if (out_) {
    // Texts come from the game; a bad byte is replaced rather than thrown over.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    out_ << text << '\n';
    // Flushing each line brings a write error to light here, before the stream is tested below,
    // and leaves little to lose if the program stops suddenly.
    out_.flush();
    // The extra byte is the line break.
    bytes_ += text.size() + 1;
    if (out_ && bytes_ >= Analytics::kMaxEventsFileBytes) Open();
  }
  // Warns once for each Configure, not for each lost event.
  if (!out_ && !warned_) {
    warned_ = true;
    engine::Log::Warningf("Analytics => cannot write {}; analytics events are being dropped", EventsFile(dataDir_));
  }
}

void AnalyticsService::Configure(const std::string& dataDir, const ServiceSettings& settings) {
  // The old file is closed before the directory changes. An empty directory then leaves the stream
  // closed, and Append returns early.
  out_.close();
  out_.clear();
  dataDir_ = dataDir;
  settings_ = settings;
  warned_ = false;
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  Open();
}

std::string AnalyticsService::EventsFilePath() const { return dataDir_.empty() ? std::string() : EventsFile(dataDir_); }

const ServiceSettings& Analytics::Settings() {
  // Static, because the function returns a reference that has to outlive the call.
  static const ServiceSettings defaults;
  const AnalyticsService* s = AnalyticsService::Current();
  return s ? s->Settings() : defaults;
}

// A test missing from the settings gives group 0. Each call also logs an event, so asking twice
// records the assignment twice.
int Analytics::GetGroupForABTest(const std::string& name) {
  const auto& groups = Settings().abGroups;
  auto it = groups.find(name);
  const int group = it == groups.end() ? 0 : it->second;
  Json p = Json::object();
  p["test"] = name;
  p["group"] = group;
  Send("ab_test_group", std::move(p));
  return group;
}

void Analytics::LogLevelStarted(const std::string& levelID, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  // Added after the fixed fields, so these come first in the line; the ordered JSON type keeps
  // insertion order.
  Add(p, parameters);
  Send("level_started", std::move(p));
}

void Analytics::LogLevelSucceeded(const std::string& levelID, float seconds, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  p["seconds"] = seconds;
  Add(p, parameters);
  Send("level_succeeded", std::move(p));
}

void Analytics::LogLevelFailed(const std::string& levelID, float seconds, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  p["seconds"] = seconds;
  Add(p, parameters);
  Send("level_failed", std::move(p));
}

void Analytics::LogEvent(const std::string& eventName, const Parameters& parameters) {
  Json p = Json::object();
  Add(p, parameters);
  Send(eventName, std::move(p));
}

void Analytics::ShowABTestPanel() {
  engine::Log::Info("Analytics => A/B test panel: " + Settings().ToJson());
  ServiceScreens::Instance().ABTestPanel()->SetOpen(true);
}

}  // namespace Halvex
