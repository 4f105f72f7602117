/*
 * Sizes and fills GL buffers that are rewritten often, replacing their storage only on growth.
 */
#include "engine/render/StreamUpload.hpp"

#include <bit>

namespace engine {

std::size_t StreamCapacity(std::size_t bytes) {
  constexpr std::size_t kSmallest = 4096;
  if (bytes == 0) return 0;
  if (bytes <= kSmallest) return kSmallest;
  // For 5000 bytes bit_floor gives 4096, the step is 1024 and rounding up gives 5120.
  const std::size_t step = std::bit_floor(bytes) / 4;
  return (bytes + step - 1) / step * step;
}

void StreamUpload(GLenum target, std::size_t& capacity, std::size_t bytes, const void* data, GLenum usage) {
  if (bytes > capacity) {
    capacity = StreamCapacity(bytes);
    // Null data only allocates; the write below fills the start.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, usage);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
