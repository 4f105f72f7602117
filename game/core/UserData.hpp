#pragma once
// The persisted user record: everything the player owns or has set, except the level index.
// Stored as one JSON object; keys are the field names, in declaration order, without whitespace.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace coldsnap {

class UserData {
 public:
  std::int32_t Gold = 0;
  std::int32_t IceUpgradeLevelId = 0;
  std::int32_t FireUpgradeLevelId = 0;
  // Upgrade id -> rewarded advertisements watched towards it; written with decimal-text keys.
  std::map<std::int32_t, std::int32_t> IceUpgradeRewardedProgress;
  std::map<std::int32_t, std::int32_t> FireUpgradeRewardedProgress;
  std::vector<std::int32_t> BoughtShopFireSkins;
  std::vector<std::int32_t> BoughtShopIceSkins;
  std::int32_t EquippedShopIceSkin = 0;
  std::int32_t EquippedShopFireSkin = 0;
  bool HasUpgradeTutorialRevealed = false;
  std::int32_t RewardedSkinProgressCounter = 0;
  bool Haptic = false;
  bool Sound = false;
  bool HasFirstMasterSkillCollected = false;
  std::int32_t RewardedFireGloveIndex = 0;
  std::int32_t RewardedIceGloveIndex = 0;
  std::int32_t RewardedSelectedCharacterIndex = 0;  // 0 to 3
  bool HasLastLevelFailed = false;

  // Limits on what a stored record may hold; the catalogues are a few dozen entries, so more is
  // damage. A longer id list keeps its distinct ids, at most this many; a text nested deeper than
  // the store allows is unreadable.
  static constexpr std::size_t kMaxListEntries = 1000;

  // The record a fresh install starts with.
  static UserData Registered();

  std::string ToJson() const;

  // Outcome of reading a stored text. A text that is not a JSON object is unreadable and gives no
  // record; a readable object whose known keys hold values of the wrong kind keeps those fields at
  // their construction defaults and lists each problem as "/Key: what is wrong".
  struct ParseResult {
    bool readable = false;
    std::string error;                  // why the text is unreadable
    std::vector<std::string> problems;  // fields that could not be taken over
  };
  static ParseResult FromJson(const std::string& text, UserData& out);
};

}  // namespace coldsnap
