/*
 * Keeps the Renderer's list of groups in step with the enabled state. With no Renderer yet,
 * enabling does nothing here; the Renderer's constructor registers active groups itself.
 */
#include "engine/render/RenderGroup.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(RenderGroup);

void RenderGroup::Describe(TypeBuilder<RenderGroup>& type) {
  type.Field("center", &RenderGroup::center_).Field("radius", &RenderGroup::radius_);
}

void RenderGroup::OnEnable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Register(*this);
}

void RenderGroup::OnDisable() {
  // Mesh entries may still point to this group, and a leftover true would keep them skipped.
  hidden_ = false;
  if (auto* r = GetRuntime().Find<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
