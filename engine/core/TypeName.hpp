#pragma once
// Readable C++ type names for messages ("coldsnap::GameManager" rather than a mangled name).
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const std::type_info& type);
template <class T> std::string TypeNameOf() { return TypeNameOf(typeid(T)); }

}  // namespace engine
