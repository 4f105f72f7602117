#pragma once
// Draws a mesh with a material at its object's transform. Headless it only holds data.
//
//   auto& r = obj.AddComponent<MeshRenderer>(Primitives::Sphere(), iceMaterial);
//   r.GetMaterial().SetColor("_Light", tint);   // this renderer's own "Ice (Instance)"
#include <cstddef>
#include <memory>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), shared_(std::move(material)) {}

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // The material as assigned (possibly shared with other renderers).
  const std::shared_ptr<Material>& SharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy, made on first call and named "<shared name> (Instance)"; edits
  // change only this renderer.
  Material& GetMaterial();
  bool HasMaterialInstance() const { return instanced_; }
  // What is drawn: the instance if one was made, else the shared material (may be null).
  const Material* DrawMaterial() const { return shared_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> shared_;  // after GetMaterial(): this renderer's instance
  bool instanced_ = false;
  std::size_t renderSlot_ = kNoSlot;  // where the renderer keeps it while enabled
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine
