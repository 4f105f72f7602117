#pragma once
// The reading the sound and song recipes share: optional numbers within a range, optional names
// from a fixed list, and a file that holds an array of recipes under one key. Every error names
// the place ("file: /clips/2/volume") and what was expected there.
#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::recipe_json {

// An optional number field within [lo, hi]; false (with an error) on a wrong type or range.
inline bool Number(const nlohmann::json& j, const char* key, float& out, float lo, float hi, const std::string& where,
                   std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = where + "/" + key + ": expected a number";
    return false;
  }
  const float v = it->get<float>();
  if (!(v >= lo && v <= hi)) {
    error = where + "/" + key + ": " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  out = v;
  return true;
}

// An optional field naming one of `names`.
template <class E>
bool Choice(const nlohmann::json& j, const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names,
            const std::string& where, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_string())
    for (const auto& [n, v] : names)
      if (it->get<std::string>() == n) {
        out = v;
        return true;
      }
  std::string list;
  for (const auto& [n, v] : names) list += std::string(list.empty() ? "" : ", ") + n;
  error = where + "/" + key + ": expected one of " + list;
  return false;
}

// {"<key>": [item, ...]} read from `path`, each item through `read(json, where, error)` (an
// optional); `what` names the items in the error for a missing array.
template <class T, class Read>
std::optional<std::vector<T>> LoadArray(const std::string& path, const char* key, const char* what, std::string& error,
                                        Read read) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = path + ": not valid JSON";
    return std::nullopt;
  }
  auto items = doc.is_object() ? doc.find(key) : doc.end();
  if (!doc.is_object() || items == doc.end() || !items->is_array()) {
    error = path + ": /" + key + ": expected an array of " + what;
    return std::nullopt;
  }
  std::vector<T> out;
  for (std::size_t i = 0; i < items->size(); ++i) {
    std::optional<T> item = read((*items)[i], path + ": /" + key + "/" + std::to_string(i), error);
    if (!item) return std::nullopt;
    out.push_back(std::move(*item));
  }
  return out;
}

}  // namespace engine::recipe_json
