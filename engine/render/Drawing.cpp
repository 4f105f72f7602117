/*
 * Looks the Renderer up on every call, so the answer follows its current context.
 */
#include "engine/render/Drawing.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine {

bool AnythingDrawn(const Runtime& runtime) {
  const Renderer* r = runtime.Find<Renderer>();
  return !r || r->HasContext();
}

}  // namespace engine
