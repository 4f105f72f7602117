/*
 * Owns the registered TypeInfo objects for the whole process and finds them by name or by class,
 * giving null when nothing matches.
 */
#include "engine/assets/TypeRegistry.hpp"

#include "engine/core/Log.hpp"

namespace engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;  // built on first use, so static registrars may run in any order
  return registry;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  if (auto it = byName_.find(info->name); it != byName_.end()) {
    Log::Errorf("Types: two behaviour classes are registered as '{}'; the second is ignored", info->name);
    return *it->second;
  }
  // The maps point at the heap object, which keeps its address when `info` moves into types_
  // below.
  const TypeInfo& ref = *info;
  byName_.emplace(ref.name, &ref);
  // A class added under a second name keeps its first entry here, since emplace doesn't overwrite.
  byType_.emplace(ref.type, &ref);
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByType(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
