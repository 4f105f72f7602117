#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = std::move(m);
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
