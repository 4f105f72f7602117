/*
 * Connects a mesh and material to the Renderer while the component is enabled, and gives it a
 * private material copy when GetMaterial first asks for one.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// Registered so templates can carry one; the mesh and material are assigned by code.
ENGINE_REGISTER_BEHAVIOUR(MeshRenderer);

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
  // Drops the claim to a private copy, so the next GetMaterial clones the newly assigned material
  // instead of editing it for all its users.
  instanced_ = false;
}

Material& MeshRenderer::GetMaterial() {
  if (!instanced_) {
    shared_ = shared_ ? shared_->Clone(shared_->Name() + " (Instance)")
                      : std::make_shared<Material>("Default-Material (Instance)");
    instanced_ = true;
  }
  return *shared_;
}

void MeshRenderer::OnEnable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Register(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
