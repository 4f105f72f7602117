#pragma once
// Uploading data that is rewritten every frame (instances, particles, UI vertices) into a GL buffer.
//
// A software driver (llvmpipe) gives every glBufferData fresh storage from the C allocator, aligned
// to 64 bytes (and clears it). glibc serves an aligned request of n bytes from a free block of n plus
// the alignment and more, and the block freed afterwards is n long: the next upload of the same size
// never fits in it. At a few uploads a frame the heap filled with such holes (71 of 100-127 kB, 8 MB
// resident and unused after three minutes of one level). So a per-frame buffer keeps its storage and
// the data is written into it; the storage is replaced only when the data outgrows it, at one of
// four sizes per doubling. llvmpipe shades vertices during the draw call, so writing over a vertex
// buffer that earlier draws of the frame read never waits for the rasteriser.
#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

// The storage given to `bytes` of data when it outgrows a buffer: at least `bytes`, at most a
// quarter more (and at least 4 kB), one of four sizes per doubling. 0 stays 0.
std::size_t StreamCapacity(std::size_t bytes);

// Writes `bytes` bytes of `data` at the start of the buffer bound to `target`. `capacity` is the
// size of that buffer's storage (0 for a new buffer) and is kept up to date: storage that is too
// small is replaced by StreamCapacity(bytes) of it (with `usage`); otherwise the data goes in place.
// The buffer never shrinks, so it holds the largest frame's data.
void StreamUpload(GLenum target, std::size_t& capacity, std::size_t bytes, const void* data, GLenum usage);

}  // namespace engine
