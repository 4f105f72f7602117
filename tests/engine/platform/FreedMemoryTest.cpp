// Freed memory really leaves the process: measured as its anonymous resident size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FreedMemory.hpp"

namespace {

long AnonymousKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = -1;
  while (in >> key) {
    if (key == "RssAnon:") {
      in >> value;
      return value;
    }
    in.ignore(4096, '\n');
  }
  return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

void* Touched(std::size_t bytes) {
  void* p = std::malloc(bytes);
  if (p) std::memset(p, 1, bytes);
  return p;
}

}  // namespace

TEST(FreedMemory, ReleaseGivesBackFreedPagesInsideTheHeapAndLargeBlocksLeaveAtOnce) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "no allocator control on this platform";
#endif
  if (kOwnAllocator || AnonymousKb() < 0) GTEST_SKIP() << "the sanitizer's allocator or no /proc: nothing to measure";

  // 48 MB in small blocks, with one kept block above them: freeing the rest leaves the pages in
  // the heap (its top cannot shrink past the kept block) until they are released.
  std::vector<void*> blocks;
  for (int i = 0; i < 48 * 256; ++i) blocks.push_back(Touched(4000));
  void* kept = Touched(4000);
  for (void* b : blocks) std::free(b);
  const long held = AnonymousKb();
  EXPECT_GE(engine::freed_memory::FreeBytes(), std::size_t{40} << 20);  // the allocator counts them free
  EXPECT_TRUE(engine::freed_memory::Release());
  const long released = AnonymousKb();
  EXPECT_GT(held - released, 32 * 1024) << "held " << held << " kB, after release " << released << " kB";
  std::free(kept);

  // A large block freed after a larger one would otherwise stay in the heap (the allocator raises
  // its bound to the largest block freed); with the bound fixed it is unmapped when freed.
  engine::freed_memory::MapLargeBlocksAlone(1 << 20);
  std::free(Touched(24u << 20));
  const long before = AnonymousKb();
  void* big = Touched(16u << 20);
  void* above = Touched(4000);  // keeps the heap's top from shrinking, as live objects would
  std::free(big);
  EXPECT_LT(AnonymousKb() - before, 4 * 1024) << "the 16 MB block stayed resident after it was freed";
  std::free(above);
}

TEST(FreedMemory, AReleaseIsDueOnceFreeBytesGrewByTheThresholdOverTheirLowestSinceTheLast) {
  constexpr std::size_t MB = std::size_t{1} << 20;
  engine::freed_memory::ReleaseWhenGrown watch(2 * MB);
  struct Step {
    std::size_t freeBytes;
    bool due;
    bool release;  // the caller releases after this step
  };
  const Step steps[] = {
      {0, false, false},      {1 * MB, false, false}, {2 * MB, true, true},   // 2 MB came free: release
      {2 * MB, false, false},                                                // released bytes stay counted free
      {3 * MB, false, false}, {1 * MB, false, false},                        // blocks reused: a new lowest
      {2 * MB, false, false}, {3 * MB, true, false},                         // 2 MB over the lowest again
      {10 * MB, true, true},  {11 * MB, false, false},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(watch.Due(s.freeBytes), s.due) << s.freeBytes / MB << " MB free";
    if (s.release) watch.Released(s.freeBytes);
  }
}
