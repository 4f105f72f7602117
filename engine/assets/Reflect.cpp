/*
 * Reports a field listed twice under one type and strips qualifiers from type names, so that
 * "engine::Health" becomes "Health" and "Health" stays unchanged.
 */
#include "engine/assets/Reflect.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void ReportDuplicateField(const TypeInfo& type, const std::string& field) {
  Log::Errorf("Types: {} lists the field '{}' twice; the second is ignored", type.name, field);
}

std::string_view WithoutNamespace(std::string_view name) {
  const auto colons = name.rfind("::");
  return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace engine
