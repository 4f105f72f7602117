/*
 * Hands the runtime and options straight to GameBoot::Start and returns its result.
 */
#include "app/GameEntry.hpp"

#include "game/core/GameBoot.hpp"

bool GameEntry(engine::Runtime& runtime, const engine::AppOptions& options) {
  return coldsnap::GameBoot::Start(runtime, options);
}
