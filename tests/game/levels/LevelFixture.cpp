/*
 * Turns the recorded analytics events into short text lines, such as "level_started 6001", that
 * tests can compare whole.
 */
#include "tests/game/levels/LevelFixture.hpp"

#include <nlohmann/json.hpp>

namespace coldsnap::test {

std::vector<std::string> LevelFixture::AnalyticsLines() const {
  std::vector<std::string> out;
  for (const std::string& line : dir.Lines("events.jsonl")) {
    const auto j = nlohmann::ordered_json::parse(line);
    std::string text = j["name"].get<std::string>();
    for (const auto& [key, value] : j["parameters"].items()) {
      // Left out so that expected lines need no timing. Strings below skip dump(), which would add
      // quotes.
      if (key == "seconds") continue;
      text += " " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    out.push_back(text);
  }
  return out;
}

}  // namespace coldsnap::test
