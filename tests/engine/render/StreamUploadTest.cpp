// Per-frame uploads keep their buffer's storage and write into it; storage is replaced only when the
// data outgrows it, at one of a few sizes. The data itself arrives unchanged.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/render/StreamUpload.hpp"
#include "engine/render/Window.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/support/ImageCheck.hpp"

using namespace engine;

TEST(StreamCapacity, AtLeastTheDataAtMostAQuarterMoreAndFewSizesPerDoubling) {
  struct Case {
    std::size_t bytes, capacity;
  };
  for (const Case c : {Case{0, 0}, {1, 4096}, {4096, 4096}, {4097, 5120}, {8191, 8192}, {98304, 98304},
                       {98305, 114688}, {(1u << 20) + 1, (1u << 20) + (1u << 18)}})
    EXPECT_EQ(StreamCapacity(c.bytes), c.capacity) << c.bytes;

  std::size_t last = 0;
  for (std::size_t bytes = 1; bytes < (4u << 20); bytes += 997) {
    const std::size_t cap = StreamCapacity(bytes);
    ASSERT_GE(cap, bytes);
    ASSERT_LE(cap, std::max<std::size_t>(4096, bytes + bytes / 4)) << bytes;
    ASSERT_GE(cap, last) << bytes;  // a larger upload never gets a smaller buffer
    last = cap;
  }
  std::set<std::size_t> sizes;  // the UI's vertices in a fight: 96-125 kB, a few hundred bytes apart
  for (std::size_t bytes = 96 * 1024; bytes <= 125 * 1024; bytes += 288) sizes.insert(StreamCapacity(bytes));
  EXPECT_EQ(sizes.size(), 3u);
}

TEST(StreamUpload, WritesInPlaceUntilTheDataOutgrowsTheStorageAndNeverShrinksIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Runtime runtime;
  WindowOptions o;
  o.hidden = true;
  if (!runtime.Emplace<Window>().Create(o)) COLDSNAP_NEED_GL("no GL context can be created here");
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  std::size_t capacity = 0;
  struct Step {
    std::size_t bytes, capacity;
  };
  // Grows, is written over smaller, grows again, and holds nothing for a frame.
  for (const Step s : {Step{100000, 114688}, {6000, 114688}, {114688, 114688}, {114689, 131072}, {0, 131072}}) {
    std::vector<std::uint8_t> data(s.bytes);
    for (std::size_t i = 0; i < s.bytes; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + s.bytes);
    StreamUpload(GL_ARRAY_BUFFER, capacity, s.bytes, data.data(), GL_STREAM_DRAW);
    EXPECT_EQ(capacity, s.capacity) << s.bytes;
    GLint size = -1;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(static_cast<std::size_t>(size), s.capacity) << s.bytes;
    if (s.bytes == 0) continue;
    const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.bytes), GL_MAP_READ_BIT);
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped, data.data(), s.bytes), 0) << s.bytes;
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteBuffers(1, &buffer);
}
