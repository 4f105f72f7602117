/*
 * Runs ten frames on a bare runtime and expects ten counted.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"

TEST(Runtime, RunsEmptyFrames) {
  engine::Runtime rt;
  for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(rt.GetTime().FrameCount(), 10);
}
