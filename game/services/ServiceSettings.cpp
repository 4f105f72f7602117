#include "game/services/ServiceSettings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace Halvex {
namespace {
using Json = nlohmann::ordered_json;

void ReadBool(const Json& j, const char* key, bool& field, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_boolean()) field = it->get<bool>();
  else engine::Log::Warningf("{}: /{}: expected true or false; using {}", file, key, field);
}
}  // namespace

ServiceSettings ServiceSettings::Load(const std::string& dataDir) {
  ServiceSettings s;
  if (dataDir.empty()) return s;
  const std::string file = (std::filesystem::path(dataDir) / kFileName).string();
  std::ifstream in(file);
  if (!in) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(file);
    if (out) out << s.ToJson() << "\n";
    return s;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Json j = Json::parse(buffer.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warningf("{}: not a JSON object; using the default service settings", file);
    return s;
  }
  if (auto it = j.find("ab_groups"); it != j.end()) {
    if (!it->is_object()) {
      engine::Log::Warningf("{}: /ab_groups: expected an object of test names to group numbers", file);
    } else {
      for (const auto& [name, group] : it->items()) {
        if (group.is_number_integer()) s.abGroups[name] = group.get<int>();
        else engine::Log::Warningf("{}: /ab_groups/{}: expected an integer group", file, name);
      }
    }
  }
  ReadBool(j, "does_consent_apply", s.doesConsentApply, file);
  ReadBool(j, "ads_available", s.adsAvailable, file);
  ReadBool(j, "ads_reward", s.adsReward, file);
  if (auto it = j.find("rewarded_watch_seconds"); it != j.end()) {
    if (it->is_number() && it->get<double>() >= 0) s.rewardedWatchSeconds = it->get<float>();
    else engine::Log::Warningf("{}: /rewarded_watch_seconds: expected a number of seconds >= 0", file);
  }
  return s;
}

void ServiceSettings::ApplyAdFlags(std::optional<bool> available, std::optional<bool> reward) {
  if (available) adsAvailable = *available;
  if (reward) adsReward = *reward;
}

std::string ServiceSettings::ToJson() const {
  Json j = Json::object();
  j["ab_groups"] = Json::object();
  for (const auto& [name, group] : abGroups) j["ab_groups"][name] = group;
  j["does_consent_apply"] = doesConsentApply;
  j["ads_available"] = adsAvailable;
  j["ads_reward"] = adsReward;
  j["rewarded_watch_seconds"] = rewardedWatchSeconds;
  return j.dump();
}

}  // namespace Halvex
