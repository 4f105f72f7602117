#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/TypeInfo.hpp"

namespace engine {

// Registered behaviour types, by name and by class. Filled during static initialisation.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  // A second type with the same name is refused (logged); the first stays.
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* FindByName(std::string_view name) const;
  const TypeInfo* FindByType(const std::type_info& type) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace engine
