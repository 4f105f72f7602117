#include "engine/platform/FreedMemory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <climits>

namespace engine::freed_memory {

void MapLargeBlocksAlone(std::size_t bytes) {
#if defined(__GLIBC__)
  // Setting the bound also keeps the allocator from moving it (and the trim bound with it).
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes > INT_MAX ? INT_MAX : bytes));
#else
  (void)bytes;
#endif
}

bool Release() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

std::size_t FreeBytes() {
#if defined(__GLIBC__)
  return mallinfo2().fordblks;
#else
  return 0;
#endif
}

}  // namespace engine::freed_memory
