/*
 * Builds the entry list that the overlay walks each frame. Each Add call appends one Entry whose
 * kind says which of its callbacks are filled; the others stay empty. Entries keep the order of
 * the calls, duplicate names are accepted, and each call returns the object so that calls can be
 * chained.
 */
#include "engine/debug/DebugOptions.hpp"

namespace engine {

DebugOptions& DebugOptions::AddBool(std::string name, std::function<bool()> get, std::function<void(bool)> set) {
  Entry e{Kind::Bool, std::move(name)};
  e.getBool = std::move(get);
  e.setBool = std::move(set);
  entries_.push_back(std::move(e));
  return *this;
}

DebugOptions& DebugOptions::AddInt(std::string name, std::function<int()> get, std::function<void(int)> set, int min, int max) {
  Entry e{Kind::Int, std::move(name)};
  e.getInt = std::move(get);
  e.setInt = std::move(set);
  // Int and Float share the float limits, so whole numbers are exact only up to 16777216 in size.
  e.min = static_cast<float>(min);
  e.max = static_cast<float>(max);
  entries_.push_back(std::move(e));
  return *this;
}

DebugOptions& DebugOptions::AddFloat(std::string name, std::function<float()> get, std::function<void(float)> set, float min, float max) {
  Entry e{Kind::Float, std::move(name)};
  e.getFloat = std::move(get);
  e.setFloat = std::move(set);
  e.min = min;
  e.max = max;
  entries_.push_back(std::move(e));
  return *this;
}

DebugOptions& DebugOptions::AddText(std::string name, std::function<std::string()> get, std::function<void(const std::string&)> set) {
  Entry e{Kind::Text, std::move(name)};
  e.getText = std::move(get);
  e.setText = std::move(set);
  entries_.push_back(std::move(e));
  return *this;
}

// The callbacks go into the same getInt and setInt as an Int entry, carrying a position in
// `choices`; min and max stay 0.
DebugOptions& DebugOptions::AddEnum(std::string name, std::vector<std::string> choices, std::function<int()> get, std::function<void(int)> set) {
  Entry e{Kind::Enum, std::move(name)};
  e.choices = std::move(choices);
  e.getInt = std::move(get);
  e.setInt = std::move(set);
  entries_.push_back(std::move(e));
  return *this;
}

DebugOptions& DebugOptions::AddAction(std::string name, std::function<void()> action) {
  Entry e{Kind::Action, std::move(name)};
  e.action = std::move(action);
  entries_.push_back(std::move(e));
  return *this;
}

// Shares getText with Text entries but leaves setText empty, since nothing is written back.
DebugOptions& DebugOptions::AddLabel(std::string name, std::function<std::string()> get) {
  Entry e{Kind::Label, std::move(name)};
  e.getText = std::move(get);
  entries_.push_back(std::move(e));
  return *this;
}

}  // namespace engine
