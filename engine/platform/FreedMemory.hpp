#pragma once
// Giving memory the process no longer uses back to the system. A windowed run allocates in bursts
// (the driver compiling shaders, a level's objects, sound rendered at load) and the C allocator
// keeps what was freed for later; over a long session that held memory shows up as resident size
// though nothing uses it. Both calls do nothing where the allocator offers no such control.
#include <cstddef>

namespace engine::freed_memory {

// Blocks of `bytes` and more are mapped on their own and unmapped when freed, instead of the
// allocator raising that bound to the largest block freed so far and keeping such blocks (and
// the space they leave) in its heap. Call once, early.
void MapLargeBlocksAlone(std::size_t bytes);
// Releases the allocator's free pages; true when some were. Costs about a millisecond: call it
// between levels, not every frame.
bool Release();
// Bytes the allocator holds free in its heaps, whether still resident or already released
// (0 where the allocator does not say).
std::size_t FreeBytes();

// When freed memory is worth giving back between two scene changes: a panel's first frames or a
// long fight can free megabytes that would stay resident until the next level. Fed the allocator's
// free bytes now and then, it is due once they have grown by `threshold` over their lowest since the
// last release (reused blocks lower them; what comes free after that was written again).
class ReleaseWhenGrown {
 public:
  explicit ReleaseWhenGrown(std::size_t threshold) : threshold_(threshold) {}
  bool Due(std::size_t freeBytes) {
    if (freeBytes < lowest_) lowest_ = freeBytes;
    return freeBytes - lowest_ >= threshold_;
  }
  // After a release (here or elsewhere): what is free now counts as given back.
  void Released(std::size_t freeBytes) { lowest_ = freeBytes; }

 private:
  std::size_t threshold_;
  std::size_t lowest_ = 0;
};

}  // namespace engine::freed_memory
