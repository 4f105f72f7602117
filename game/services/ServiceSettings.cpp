/*
 * Loads the service settings from a JSON file, starting from the defaults and replacing only the
 * fields that pass their checks. Load goes from whole-file tests (presence, size, emptiness,
 * nesting, syntax) to single fields, so a broken file gives pure defaults while one bad field
 * costs only itself. ToJson writes the same keys that Load reads, and WriteDefaults uses it to
 * create a file for editing. Problems are logged and do not stop the run.
 */
#include "game/services/ServiceSettings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DurableFile.hpp"

namespace Halvex {
namespace {
using Json = nlohmann::ordered_json;

// On entry `field` already holds the default. A missing key leaves it silently; a value of the
// wrong type, such as 1 or "true", leaves it with a warning that names the value kept.
void ReadBool(const Json& j, const char* key, bool& field, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_boolean()) field = it->get<bool>();
  else engine::Log::Warningf("{}: /{}: expected true or false; using {}", file, key, field);
}

// The file is edited by hand; a few kilobytes at most.
constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

// A failed write is only logged, because the caller already has the defaults in memory.
void WriteDefaults(const std::string& file, const ServiceSettings& s) {
  std::string problem;
  if (!engine::ReplaceFileDurably(file, s.ToJson() + "\n", problem))
    engine::Log::Warningf("ServiceSettings: cannot write the default settings: {}", problem);
}
}  // namespace

ServiceSettings ServiceSettings::Load(const std::string& dataDir) {
  ServiceSettings s;
  if (dataDir.empty()) return s;
  const std::string file = (std::filesystem::path(dataDir) / kFileName).string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // The data directory may not exist on a first run, and the file cannot be written without it.
    std::filesystem::create_directories(dataDir, ec);
    WriteDefaults(file, s);
    return s;
  }
  // The size is tested before reading, so an oversized file is not pulled into memory. Exactly
  // 65536 bytes still passes.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) {
    engine::Log::Warningf("{}: {}; using the default service settings", file,
                          ec ? "cannot be read: " + ec.message() : "larger than 64 KB");
    return s;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    // An empty file (a full disk at its first writing, by an older build): the defaults again.
    engine::Log::Warningf("{}: empty; the default service settings are written to it", file);
    WriteDefaults(file, s);
    return s;
  }
  // Nesting is measured before parsing. Text deeper than 16 levels becomes a null value, which
  // fails the object test below just as bad syntax does. The last argument turns off parse
  // exceptions, so bad syntax comes back as a discarded value.
  Json j = engine::JsonNestingDepth(text, 16) > 16 ? Json(nullptr) : Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warningf("{}: not a JSON object; using the default service settings", file);
    return s;
  }
  if (auto it = j.find("ab_groups"); it != j.end()) {
    if (!it->is_object()) {
      engine::Log::Warningf("{}: /ab_groups: expected an object of test names to group numbers", file);
    } else {
      // Entries are laid over the default groups, not put in their place: a file with only
      // "banner_v0": 2 gives banner_v0 2 and still inter_v0 0.
      for (const auto& [name, group] : it->items()) {
        // The integer test must come first, as get throws on a value that is not a number. The
        // range is checked as long long before narrowing to int, so a huge number cannot wrap into
        // a valid group: 0 and 1000 pass, -1, 1001 and 1.5 do not.
        if (group.is_number_integer() && group.get<long long>() >= 0 && group.get<long long>() <= kMaxGroup)
          s.abGroups[name] = group.get<int>();
        else
          engine::Log::Warningf("{}: /ab_groups/{}: expected a group number from 0 to {}", file,
                                engine::Log::OneLine(name.substr(0, 64)), kMaxGroup);
      }
    }
  }
  ReadBool(j, "does_consent_apply", s.doesConsentApply, file);
  ReadBool(j, "ads_available", s.adsAvailable, file);
  ReadBool(j, "ads_reward", s.adsReward, file);
  if (auto it = j.find("rewarded_watch_seconds"); it != j.end()) {
    // Whole numbers and fractions are both accepted, and both ends of the range count as valid.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= kMaxWatchSeconds)
      s.rewardedWatchSeconds = it->get<float>();
    else
      engine::Log::Warningf("{}: /rewarded_watch_seconds: expected a number of seconds from 0 to {}; using {}", file,
                            kMaxWatchSeconds, s.rewardedWatchSeconds);
  }
  return s;
}

// An empty optional means the flag was not given and leaves the value alone. Call it on the
// settings that Load returned, so that the flags win over the file.
void ServiceSettings::ApplyAdFlags(std::optional<bool> available, std::optional<bool> reward) {
  if (available) adsAvailable = *available;
  if (reward) adsReward = *reward;
}

std::string ServiceSettings::ToJson() const {
  Json j = Json::object();
  // Created up front so that an empty map is written as {} and the key does not vanish.
  j["ab_groups"] = Json::object();
  for (const auto& [name, group] : abGroups) j["ab_groups"][name] = group;
  j["does_consent_apply"] = doesConsentApply;
  j["ads_available"] = adsAvailable;
  j["ads_reward"] = adsReward;
  j["rewarded_watch_seconds"] = rewardedWatchSeconds;
  return j.dump();
}

}  // namespace Halvex
