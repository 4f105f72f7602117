/*
 * Maintains a triangle mesh's bounds, index checks and GPU copy. A version number ties these
 * together: MarkChanged raises it, Drawable checks the indices again when it differs from the last
 * checked one, and BindForDraw uploads when it differs from the last uploaded one. Once a version
 * is checked and uploaded, further edits go unnoticed until MarkChanged is called.
 */
#include "engine/render/Mesh.hpp"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/GlVertexLayout.hpp"

namespace engine {

Mesh::~Mesh() {
  // Only delete names that belong to the context that is current now.
  if (glGeneration_ != 0 && glGeneration_ == GlContext::Generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
  }
}

void Mesh::MarkChanged() {
  ++version_;
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex rather than zero, which would stretch the bounds to the origin.
  bounds_.min = bounds_.max = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

bool Mesh::Validate() {
  for (std::uint32_t i : indices_)
    if (i >= vertices_.size()) {
      // A bad index would make the GPU read outside the buffer.
      Log::Errorf("Mesh {}: index {} points past its {} vertices; the mesh is not drawn", name_, i, vertices_.size());
      return false;
    }
  if (indices_.size() % 3 != 0) {
    Log::Errorf("Mesh {}: {} indices do not make whole triangles; the mesh is not drawn", name_, indices_.size());
    return false;
  }
  return true;
}

bool Mesh::Drawable() {
  if (indices_.empty() || vertices_.empty()) return false;
  if (checkedVersion_ != version_) {
    // Recorded whatever the outcome, so a broken mesh logs once per change and not on every draw.
    checkedVersion_ = version_;
    invalid_ = !Validate();
  }
  return !invalid_;
}

bool Mesh::BindForDraw() {
  if (!Drawable()) return false;
  const int gen = GlContext::Generation();
  if (gen == 0) return false;
  if (glGeneration_ != gen) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glGeneration_ = gen;
    // version_ starts at 1, so 0 forces an upload into the new buffers.
    uploadedVersion_ = 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  }
  // The vertex array remembers its index buffer, so this also selects the target of the index
  // upload below. The array buffer is not part of that state and is bound again.
  glBindVertexArray(vao_);
  if (uploadedVersion_ != version_) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    uploadedVersion_ = version_;
  }
  return true;
}

}  // namespace engine
