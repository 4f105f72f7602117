#pragma once
// Settings of the local ad and analytics service, read from "halvex.json" in the data directory:
//   {"ab_groups":{"banner_v0":1,"inter_v0":0},"does_consent_apply":false,
//    "ads_available":true,"ads_reward":true,"rewarded_watch_seconds":5}
// A missing or empty file gives the defaults (and they are written out, as one durable step, so it
// can be edited); a malformed or out-of-range field is reported with the file and the field and
// keeps its default.
#include <map>
#include <optional>
#include <string>

namespace Halvex {

struct ServiceSettings {
  std::map<std::string, int> abGroups{{"banner_v0", 1}, {"inter_v0", 0}};
  bool doesConsentApply = false;
  bool adsAvailable = true;     // an advertisement of either kind is loaded and can be shown
  bool adsReward = true;        // headless: a rewarded advertisement is watched to the end
  float rewardedWatchSeconds = 5;  // windowed: how long a rewarded one must be watched

  static constexpr const char* kFileName = "halvex.json";
  static constexpr int kMaxGroup = 1000;
  static constexpr double kMaxWatchSeconds = 600;

  // Reads `dataDir`/halvex.json; empty `dataDir` gives the defaults without touching the disk.
  static ServiceSettings Load(const std::string& dataDir);
  // The command line's advertisement simulation overrides the file.
  void ApplyAdFlags(std::optional<bool> available, std::optional<bool> reward);
  std::string ToJson() const;
};

}  // namespace Halvex
