#pragma once
// Triangle mesh data on the CPU. The Renderer uploads it on first draw (and again after
// MarkChanged()); without a GL context it is plain data, so headless runs pay nothing.
// Meshes are shared between renderers through std::shared_ptr.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0, 1, 0};
  Vec4 color{1.0f};  // multiplied by the material colour
  Vec2 uv{0.0f};
};

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  std::vector<Vertex>& Vertices() { return vertices_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  std::vector<std::uint32_t>& Indices() { return indices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  // Call after editing vertices or indices: bounds are recomputed and the GPU copy refreshed.
  void MarkChanged();
  const Bounds& GetBounds() const { return bounds_; }
  std::size_t TriangleCount() const { return indices_.size() / 3; }

  // ---- GPU side, used by the Renderer with its context current ----------------------
  // Uploads when needed and binds the vertex array; false for an empty mesh, or one whose indices
  // point past its vertices (logged once per change, naming the mesh).
  bool BindForDraw();
  // The same checks without GL: false for an empty mesh or one whose indices do not make whole
  // triangles of its vertices (logged once per change, naming the mesh).
  bool Drawable();

 private:
  bool Validate();

  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  unsigned version_ = 1;
  // GL names, valid only in context `glGeneration_`.
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  unsigned uploadedVersion_ = 0;
  int glGeneration_ = 0;
  unsigned checkedVersion_ = 0;
  bool invalid_ = false;  // an index points past the vertices: never sent to the GPU
};

}  // namespace engine
