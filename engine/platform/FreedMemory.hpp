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

}  // namespace engine::freed_memory
