/*
 * Converts the user record to and from JSON text. Reading first rejects text that is too deep,
 * malformed or not an object, then fills a fresh record field by field through Reader. A bad field
 * is listed as a problem and the rest still load, so one damaged value does not cost the player
 * the whole record. The key names in ToJson and FromJson must stay the same on both sides.
 */
#include "game/core/UserData.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.hpp"
#include "engine/platform/Preferences.hpp"

namespace coldsnap {
namespace {

using Json = nlohmann::ordered_json;

// JSON object keys are strings, so each id is written as decimal text; ParseKey turns it back.
Json MapToJson(const std::map<std::int32_t, std::int32_t>& map) {
  Json obj = Json::object();
  for (const auto& [id, count] : map) obj[std::to_string(id)] = count;
  return obj;
}

// Accepts only whole numbers that fit 32 bits and leaves `out` alone otherwise. A value written as
// 1.0 is a float to the parser and is refused.
bool ReadInt(const Json& v, std::int32_t& out) {
  if (!v.is_number_integer()) return false;
  // Unsigned values are tested as unsigned, since one above the signed 64-bit range would turn
  // negative in the read below and could pass as valid. 2147483647 is accepted, 2147483648 is not.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(u);
    return true;
  }
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(i);
  return true;
}

// The whole text must be consumed: "12" and "-3" pass, while "12x", "+5", " 5" and numbers beyond
// 32 bits fail.
bool ParseKey(const std::string& text, std::int32_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the members of one object; each field's problems are collected, the others still load.
class Reader {
 public:
  // Holds references only, so the JSON object and the problem list must outlive the reader.
  Reader(const Json& obj, std::vector<std::string>& problems) : obj_(obj), problems_(problems) {}

  // A missing key keeps the field's current value without a problem, so records lacking newer
  // fields still load. A null or wrongly typed value also keeps it, but is reported.
  void Int(const char* key, std::int32_t& field) {
    const Json* v = Find(key);
    if (!v) return;
    std::int32_t value = 0;
    if (ReadInt(*v, value)) field = value;
    else Problem(key, "expected a 32-bit integer");
  }
  void Bool(const char* key, bool& field) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) field = v->get<bool>();
    else Problem(key, "expected true or false");
  }
  // Builds the list aside and assigns it last, so one bad element leaves the field as it was
  // rather than half filled. A null counts as missing.
  void List(const char* key, std::vector<std::int32_t>& field) {
    const Json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) return Problem(key, "expected an array of integers");
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < v->size(); ++i) {
      std::int32_t value = 0;
      // The path names the element: a bad fourth entry of "BoughtShopIceSkins" is reported as
      // "/BoughtShopIceSkins/3".
      if (!ReadInt((*v)[i], value)) return Problem(key + ("/" + std::to_string(i)), "expected a 32-bit integer");
      out.push_back(value);
    }
    // Duplicates are removed only past the limit; a shorter list is kept exactly as stored.
    if (out.size() > UserData::kMaxListEntries) {
      // Keep each id once, in order; a list still too long keeps its first ids.
      std::vector<std::int32_t> distinct;
      std::set<std::int32_t> seen;
      for (std::int32_t id : out)
        if (seen.insert(id).second && distinct.size() < UserData::kMaxListEntries) distinct.push_back(id);
      Problem(key, ("holds " + std::to_string(out.size()) + " entries; kept " + std::to_string(distinct.size()) +
                    " distinct ones (at most " + std::to_string(UserData::kMaxListEntries) + ")")
                       .c_str());
      out = std::move(distinct);
    }
    field = std::move(out);
  }
  // The sign is checked after Int, so a stored -5 is reported and becomes 0, while a value of the
  // wrong type leaves the field's earlier value to be checked.
  void Balance(const char* key, std::int32_t& field) {
    Int(key, field);
    if (field < 0) {
      Problem(key, ("negative (" + std::to_string(field) + "); set to 0").c_str());
      field = 0;
    }
  }
  // All or nothing like List: a bad key or count discards the whole map and leaves the field
  // unchanged.
  void Map(const char* key, std::map<std::int32_t, std::int32_t>& field) {
    const Json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_object()) return Problem(key, "expected an object of decimal keys to integers");
    std::map<std::int32_t, std::int32_t> out;
    for (const auto& [k, val] : v->items()) {
      std::int32_t id = 0, count = 0;
      if (!ParseKey(k, id)) return Problem(std::string(key) + "/" + k, "key is not a decimal integer");
      if (!ReadInt(val, count)) return Problem(std::string(key) + "/" + k, "expected a 32-bit integer");
      // Keys that differ as text can name the same id, such as "7" and "007"; the later one wins.
      out[id] = count;
    }
    if (out.size() > UserData::kMaxListEntries) {
      Problem(key, ("holds " + std::to_string(out.size()) + " entries; kept the first " +
                    std::to_string(UserData::kMaxListEntries))
                       .c_str());
      // std::map is sorted by key, so the entries kept are those with the smallest ids, not the
      // ones that came first in the text.
      out.erase(std::next(out.begin(), UserData::kMaxListEntries), out.end());
    }
    field = std::move(out);
  }

 private:
  // The pointer refers into the parsed object, so nothing is copied.
  const Json* Find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Problem(const std::string& key, const char* what) { problems_.push_back("/" + key + ": " + what); }

  const Json& obj_;
  std::vector<std::string>& problems_;
};

}  // namespace

// Skin 0 of each hand is both bought and equipped, so the equipped skins are owned from the start.
// Fields not set here keep the values UserData gives them on construction.
UserData UserData::Registered() {
  UserData d;
  d.Gold = 0;
  d.IceUpgradeLevelId = 0;
  d.FireUpgradeLevelId = 0;
  d.BoughtShopFireSkins = {0};
  d.BoughtShopIceSkins = {0};
  d.EquippedShopIceSkin = 0;
  d.EquippedShopFireSkin = 0;
  d.HasUpgradeTutorialRevealed = false;
  d.RewardedSkinProgressCounter = 0;
  d.Haptic = true;
  d.Sound = true;
  d.RewardedSelectedCharacterIndex = 0;
  d.HasLastLevelFailed = false;
  return d;
}

// ordered_json keeps insertion order, so the members are written in the order of these lines.
std::string UserData::ToJson() const {
  Json j = Json::object();
  j["Gold"] = Gold;
  j["IceUpgradeLevelId"] = IceUpgradeLevelId;
  j["FireUpgradeLevelId"] = FireUpgradeLevelId;
  j["IceUpgradeRewardedProgress"] = MapToJson(IceUpgradeRewardedProgress);
  j["FireUpgradeRewardedProgress"] = MapToJson(FireUpgradeRewardedProgress);
  j["BoughtShopFireSkins"] = BoughtShopFireSkins;
  j["BoughtShopIceSkins"] = BoughtShopIceSkins;
  j["EquippedShopIceSkin"] = EquippedShopIceSkin;
  j["EquippedShopFireSkin"] = EquippedShopFireSkin;
  j["HasUpgradeTutorialRevealed"] = HasUpgradeTutorialRevealed;
  j["RewardedSkinProgressCounter"] = RewardedSkinProgressCounter;
  j["Haptic"] = Haptic;
  j["Sound"] = Sound;
  j["HasFirstMasterSkillCollected"] = HasFirstMasterSkillCollected;
  j["RewardedFireGloveIndex"] = RewardedFireGloveIndex;
  j["RewardedIceGloveIndex"] = RewardedIceGloveIndex;
  j["RewardedSelectedCharacterIndex"] = RewardedSelectedCharacterIndex;
  j["HasLastLevelFailed"] = HasLastLevelFailed;
  return j.dump();
}

// On the three early returns `out` is untouched and `error` gives the reason. Once `readable` is
// set, `out` has been replaced, and `problems` may still list fields that were dropped or
// corrected.
UserData::ParseResult UserData::FromJson(const std::string& text, UserData& out) {
  ParseResult result;
  // Checked before parsing: copying a deeply nested value would overflow the stack.
  if (engine::JsonNestingDepth(text, engine::Preferences::kMaxJsonDepth) > engine::Preferences::kMaxJsonDepth) {
    result.error = "nested deeper than " + std::to_string(engine::Preferences::kMaxJsonDepth) + " levels";
    return result;
  }
  // With exceptions off, a syntax error yields a discarded value, which the next check turns into
  // an error text.
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    result.error = "not valid JSON";
    return result;
  }
  if (!j.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  result.readable = true;
  // Starts from a default-constructed record, not Registered(), so nothing the caller had in `out`
  // survives and absent fields get the class defaults.
  out = UserData{};
  Reader r(j, result.problems);
  r.Balance("Gold", out.Gold);
  r.Int("IceUpgradeLevelId", out.IceUpgradeLevelId);
  r.Int("FireUpgradeLevelId", out.FireUpgradeLevelId);
  r.Map("IceUpgradeRewardedProgress", out.IceUpgradeRewardedProgress);
  r.Map("FireUpgradeRewardedProgress", out.FireUpgradeRewardedProgress);
  r.List("BoughtShopFireSkins", out.BoughtShopFireSkins);
  r.List("BoughtShopIceSkins", out.BoughtShopIceSkins);
  r.Int("EquippedShopIceSkin", out.EquippedShopIceSkin);
  r.Int("EquippedShopFireSkin", out.EquippedShopFireSkin);
  r.Bool("HasUpgradeTutorialRevealed", out.HasUpgradeTutorialRevealed);
  r.Int("RewardedSkinProgressCounter", out.RewardedSkinProgressCounter);
  r.Bool("Haptic", out.Haptic);
  r.Bool("Sound", out.Sound);
  r.Bool("HasFirstMasterSkillCollected", out.HasFirstMasterSkillCollected);
  r.Int("RewardedFireGloveIndex", out.RewardedFireGloveIndex);
  r.Int("RewardedIceGloveIndex", out.RewardedIceGloveIndex);
  r.Int("RewardedSelectedCharacterIndex", out.RewardedSelectedCharacterIndex);
  r.Bool("HasLastLevelFailed", out.HasLastLevelFailed);
  return result;
}

}  // namespace coldsnap
