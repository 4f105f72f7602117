/*
 * Carries a parser's requests out of the file being read. Failures become messages with the file
 * name and JSON pointer, and references to other resources go to the asset store one level deeper,
 * with the store's error wrapped in the place that asked. Object references are resolved by
 * FindObject against the node list handed over with SetNodes, so SetNodes must have been called
 * before it. The helpers at the end build the pointers and kind names that such messages use.
 */
#include "engine/assets/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.hpp"

namespace engine {

Failure LoadContext::Error(const std::string& where, std::string_view what) const {
  // The whole document is shown as "/".
  return Failure{file_ + ": " + (where.empty() ? std::string("/") : where) + ": " + std::string(what)};
}

Result<const Template*> LoadContext::LoadTemplate(const std::string& path, const std::string& where) {
  if (!assets_) return Error(where, "no asset store to load '" + path + "' from");
  // The depth is passed as a value and not raised here, so sibling references in one file get the
  // same depth.
  auto r = assets_->LoadTemplateNested(path, depth + 1);
  if (!r) return Error(where, "cannot load template '" + path + "': " + r.Error());
  return *r;
}

Result<const void*> LoadContext::LoadData(const std::string& path, const TypeInfo& type, MakeFn make,
                                          const std::string& where) {
  if (!assets_) return Error(where, "no asset store to load '" + path + "' from");
  auto r = assets_->LoadDataNested(path, type, make, depth + 1);
  if (!r) return Error(where, "cannot load data asset '" + path + "': " + r.Error());
  return *r;
}

Result<std::shared_ptr<const void>> LoadContext::LoadSharedErased(const std::string& path, const std::type_info& type,
                                                                   SharedParseFn parse, const std::string& where,
                                                                   std::string_view what) {
  const auto fault = [&](const std::string& why) {
    return Error(where, "cannot load the " + std::string(what) + " \"" + path + "\" (" + why + ")");
  };
  if (!assets_) return fault("no asset store to load it from");
  auto r = assets_->LoadSharedNested(path, type, parse, depth + 1);
  if (!r) return fault(r.Error());
  return *r;
}

// Walks the path one name per turn and takes the first match where siblings share a name. In a
// template "Body/Head" looks for Body among the children of node 0, then for Head among Body's
// children; in a scene Body must be a node without a parent. The component name is only split off
// here; the Handle codec checks it against the object found.
Result<LoadContext::ParsedRef> LoadContext::FindObject(std::string_view text, const std::string& where) const {
  ParsedRef out;
  std::string_view path = text;
  if (const auto hash = text.find('#'); hash != std::string_view::npos) {
    out.component = std::string(text.substr(hash + 1));
    path = text.substr(0, hash);
    if (out.component.empty()) return Error(where, "empty component name after '#' in '" + std::string(text) + "'");
  }
  const auto& nodes = *nodes_;
  int cur = -1;  // -1: above the roots
  if (path == ".") {
    if (sceneRoots_ || nodes.empty()) return Error(where, "'.' names a template's root; a scene has several roots");
    out.node = 0;
    return out;
  }
  if (path.empty()) return Error(where, "empty object path");
  bool first = true;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) return Error(where, "malformed object path '" + std::string(text) + "'");
    int next = -1;
    if (first && !sceneRoots_) {
      // Template paths start below the root.
      if (!nodes.empty())
        for (int c : nodes[0].children)
          if (nodes[static_cast<std::size_t>(c)].name == part) {
            next = c;
            break;
          }
    } else if (first) {
      for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0 && nodes[i].name == part) {
          next = static_cast<int>(i);
          break;
        }
    } else {
      for (int c : nodes[static_cast<std::size_t>(cur)].children)
        if (nodes[static_cast<std::size_t>(c)].name == part) {
          next = c;
          break;
        }
    }
    if (next < 0) return Error(where, "no object at path '" + std::string(text.substr(0, text.find('#'))) + "'");
    cur = next;
    first = false;
    if (slash == std::string_view::npos) break;
    // For "Body/" this leaves an empty rest, so the next turn refuses it as malformed; a doubled
    // slash ends the same way.
    path = path.substr(slash + 1);
  }
  out.node = cur;
  return out;
}

std::string PointerAppend(const std::string& where, std::string_view key) {
  std::string out = where;
  out.reserve(where.size() + key.size() + 1);
  out += '/';
  // Each character is escaped once as it is copied: "a/b~c" is appended as "/a~1b~0c". Replacing
  // over the whole string could escape a '~' that an earlier replacement had put in.
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string PointerAppend(const std::string& where, std::size_t index) { return where + "/" + std::to_string(index); }

const char* JsonKindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "a fractional number";
    // The library stores non-negative integers parsed from text as unsigned, so both kinds need
    // the same word.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    default: return "something else";
  }
}

}  // namespace engine
