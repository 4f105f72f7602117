#include "app/GameEntry.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/AppOptions.hpp"

// Until the game's composition root lands, the runtime's empty scene runs. The game replaces this
// body with a call into game/ (e.g. its boot function), keeping the signature.
bool GameEntry(engine::Runtime& runtime, const engine::AppOptions& /*options*/) {
  engine::Log::Infof("GameEntry: no game scenes yet; running the empty scene '{}'", runtime.ActiveScene().Name());
  return true;
}
