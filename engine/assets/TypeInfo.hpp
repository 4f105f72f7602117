#pragma once
// What the loader knows about a type: its registered name, its authored fields and, for behaviours,
// how to create one. Built by TypeBuilder (see Reflect.hpp); how to call a behaviour's Installer is
// kept by the container (Container::RegisterInstaller).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.hpp"

namespace engine {

class Behaviour;
class GameObject;
class LoadContext;

// The objects of one spawned copy, by the template's node index (depth first, root first).
struct SpawnContext {
  std::span<GameObject* const> objects;
};

// Writes one parsed field into its owner (the owner's most derived type, as void*).
using Applier = std::function<void(void* owner, const SpawnContext&)>;

struct FieldInfo {
  std::string name;
  // Checks `value` (found at JSON pointer `where`) and turns it into an applier. Errors are complete
  // messages ("file: /pointer: what is wrong").
  std::function<Result<Applier>(const nlohmann::json& value, LoadContext& ctx, const std::string& where)> parse;
};

struct TypeInfo {
  TypeInfo(std::string name_, const std::type_info& type_) : name(std::move(name_)), type(type_) {}

  std::string name;
  std::type_index type;
  std::vector<FieldInfo> fields;
  // Behaviours only.
  std::unique_ptr<Behaviour> (*create)() = nullptr;
  void* (*owner)(Behaviour&) = nullptr;              // the behaviour as its registered class

  bool IsBehaviour() const { return create != nullptr; }
  const FieldInfo* FindField(std::string_view fieldName) const;
  // Whether a behaviour of this type converts to `target` (`test` is a dynamic_cast). Answered on a
  // throwaway instance and remembered.
  bool ConvertsTo(const std::type_info& target, bool (*test)(Behaviour&)) const;

 private:
  mutable std::unordered_map<std::type_index, bool> converts_;
};

}  // namespace engine
