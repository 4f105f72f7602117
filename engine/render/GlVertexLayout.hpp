#pragma once
// Attribute locations shared by every shader and vertex array (internal to engine/render).
//   0 position, 1 normal, 2 colour, 3 uv       (per vertex, from the bound GL_ARRAY_BUFFER)
//   4..7 model matrix columns, 8 colour, 9 emission   (per instance)
#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/Mesh.hpp"

namespace engine {

inline void SetVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

struct InstanceData {
  float model[16];
  float color[4];
  float emission[4];
};

// Points the per-instance attributes at `firstInstance` in the bound instance buffer.
inline void SetInstanceLayout(std::size_t firstInstance) {
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const std::size_t base = firstInstance * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(float) * 4 * c));
    glVertexAttribDivisor(4 + c, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribDivisor(8, 1);
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
  glVertexAttribDivisor(9, 1);
}

}  // namespace engine
