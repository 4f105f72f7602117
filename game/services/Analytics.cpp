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

struct State {
  std::string dataDir;
  ServiceSettings settings;
  std::ofstream out;
  std::uintmax_t bytes = 0;  // in the current file
  bool warned = false;
  std::function<std::int64_t()> clock;
};

State& state() {
  static State s;
  return s;
}

std::int64_t WallClockMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string IsoTime(std::int64_t millis) {
  const std::time_t secs = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis % 1000));
}

std::string EventsFile(const std::string& dataDir) { return (std::filesystem::path(dataDir) / "events.jsonl").string(); }

// A full file moves to "events.jsonl.1" (replacing the one before) and a fresh one starts, so a
// long session keeps at most two files' worth.
void Open(State& s) {
  const std::string file = EventsFile(s.dataDir);
  std::error_code ec;
  s.bytes = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (ec) s.bytes = 0;
  if (s.bytes >= Analytics::kMaxEventsFileBytes) {
    s.out.close();
    std::filesystem::rename(file, file + ".1", ec);
    s.bytes = 0;
  }
  s.out.close();
  s.out.clear();
  s.out.open(file, std::ios::app);
}

void Append(const std::string& name, Json parameters) {
  State& s = state();
  if (s.dataDir.empty()) return;
  const std::int64_t now = s.clock ? s.clock() : WallClockMillis();
  Json line = Json::object();
  line["time"] = IsoTime(now);
  line["name"] = name;
  line["parameters"] = std::move(parameters);
  if (s.out) {
    // Texts come from the game; a bad byte is replaced rather than thrown over.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    s.out << text << '\n';
    s.out.flush();
    s.bytes += text.size() + 1;
    if (s.out && s.bytes >= Analytics::kMaxEventsFileBytes) Open(s);
  }
  if (!s.out && !s.warned) {
    s.warned = true;
    engine::Log::Warningf("Analytics => cannot write {}; analytics events are being dropped",
                          (std::filesystem::path(s.dataDir) / "events.jsonl").string());
  }
}

void Add(Json& obj, const Parameters& parameters) {
  for (const auto& [key, value] : parameters) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) obj[key] = *i;
    else obj[key] = std::get<std::string>(value);
  }
}
}  // namespace

void Analytics::Configure(const std::string& dataDir, const ServiceSettings& settings) {
  State& s = state();
  s.out.close();
  s.out.clear();
  s.dataDir = dataDir;
  s.settings = settings;
  s.warned = false;
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  Open(s);
}

const ServiceSettings& Analytics::Settings() { return state().settings; }

std::string Analytics::EventsFilePath() {
  const State& s = state();
  return s.dataDir.empty() ? std::string() : EventsFile(s.dataDir);
}

void Analytics::SetClock(std::function<std::int64_t()> utcMillis) { state().clock = std::move(utcMillis); }

int Analytics::GetGroupForABTest(const std::string& name) {
  const auto& groups = state().settings.abGroups;
  auto it = groups.find(name);
  const int group = it == groups.end() ? 0 : it->second;
  Json p = Json::object();
  p["test"] = name;
  p["group"] = group;
  Append("ab_test_group", std::move(p));
  return group;
}

void Analytics::LogLevelStarted(const std::string& levelID, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  Add(p, parameters);
  Append("level_started", std::move(p));
}

void Analytics::LogLevelSucceeded(const std::string& levelID, float seconds, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  p["seconds"] = seconds;
  Add(p, parameters);
  Append("level_succeeded", std::move(p));
}

void Analytics::LogLevelFailed(const std::string& levelID, float seconds, const Parameters& parameters) {
  Json p = Json::object();
  p["level_id"] = levelID;
  p["seconds"] = seconds;
  Add(p, parameters);
  Append("level_failed", std::move(p));
}

void Analytics::LogEvent(const std::string& eventName, const Parameters& parameters) {
  Json p = Json::object();
  Add(p, parameters);
  Append(eventName, std::move(p));
}

void Analytics::ShowABTestPanel() {
  engine::Log::Info("Analytics => A/B test panel: " + state().settings.ToJson());
  ServiceScreens::Instance().ABTestPanel()->SetOpen(true);
}

}  // namespace Halvex
