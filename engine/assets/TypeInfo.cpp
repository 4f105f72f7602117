#include "engine/assets/TypeInfo.hpp"

#include "engine/scene/Behaviour.hpp"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

bool TypeInfo::ConvertsTo(const std::type_info& target, bool (*test)(Behaviour&)) const {
  if (!create) return false;
  const std::type_index key(target);
  if (auto it = converts_.find(key); it != converts_.end()) return it->second;
  // A dormant instance never joins a scene: no Awake, no OnDestroy.
  std::unique_ptr<Behaviour> probe = create();
  const bool yes = test(*probe);
  converts_.emplace(key, yes);
  return yes;
}

}  // namespace engine
