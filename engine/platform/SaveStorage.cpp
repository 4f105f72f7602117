/*
 * Chooses at compile time between browser saves and plain disk saves.
 */
#include "engine/platform/SaveStorage.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
std::string SaveStorage::Directory() { return "/saved"; }  // mounted by engine/platform/web/saves.js

// A page that has not defined the hook is tolerated: the call is skipped.
void SaveStorage::Persist() {
  // clang-format off
  EM_ASM({ if (Module.coldsnapPersistSaves) Module.coldsnapPersistSaves(); });
  // clang-format on
}
#else
std::string SaveStorage::Directory() { return {}; }
void SaveStorage::Persist() {}
#endif

}  // namespace engine
